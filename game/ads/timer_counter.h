#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

// The countdown ring over the full-screen promotion: empties over total_time real seconds,
// shows the seconds left, then hides itself.
class timer_counter : public qv::Behaviour {
  public:
    float total_time = 5;
    double end_time = 0;
    float time_change_at = 0;
    float init_time = 0;
    qv::Ref<qv::Image> filling_image;
    qv::Ref<qv::Text> counter_text;
    float max_time = 0;

    void onEnable() override;
    void update() override;

    static void describe(qv::TypeBuilder<timer_counter>& t);
};

}  // namespace game
