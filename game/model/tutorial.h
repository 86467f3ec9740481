#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/class_state.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"

namespace game {

// The first-run tutorial's steps, kept in the stored "tut": 0 not started, 1 the movement
// step shown, 4 the shoot step reached, 5 completed.
class tutorial : public qv::Behaviour {
  public:
    inline static qv::ClassWide<bool> is_tut_running{false};

    qv::Ref<qv::GameObject> move_tut_panel;
    qv::Ref<qv::GameObject> shoot_tut_panel;

    void start() override;

    void shoot_tut();
    void complete_tut();

    static void describe(qv::TypeBuilder<tutorial>& t);
};

}  // namespace game
