#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/class_state.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/ui/image.h"

namespace game {

// A full-screen black overlay that fades in or out; at the end of a fade it switches itself
// off and tells the HUD object ("g_w_c").
class Fade_Manager_F : public qv::Behaviour {
  public:
    // The last one woken.
    inline static qv::ClassWide<qv::Ref<Fade_Manager_F>> Instance;

    qv::Ref<qv::Image> fadeImage;
    bool is_in_Transition = false;
    float transition = 0;  // 0 clear, 1 black
    bool is_showing = false;
    float duration = 0;

    void awake() override;
    void update() override;

    void Fade(bool showing, float seconds);

    static void describe(qv::TypeBuilder<Fade_Manager_F>& t);
};

}  // namespace game
