#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/ui/text.h"

namespace game {

// What the Hurricane and Sword countdown labels share: "Start_Work" starts a count of
// `restartSeconds()`; while it runs the label shows the seconds left, rounded, and it clears
// when the time is up. The count runs on game time, so it stands still while paused.
class countdown_label : public qv::Behaviour {
  public:
    float total_time = 10;  // while counting, the seconds left
    float end_time = 0;     // game time at which the count ends
    float temp_time = 0;    // the length of the current count
    qv::Ref<qv::Text> Hurricane_Time;
    bool do_it = false;
    float init_time = 0;
    float time_change_at = 0;

    void onEnable() override;
    void start() override;
    void update() override;

    void Start_Work();

    static void describe(qv::TypeBuilder<countdown_label>& t);

  protected:
    virtual float restartSeconds() const = 0;

  private:
    float now() const;
    void show(const std::string& text);
    bool started_ = false;
};

}  // namespace game
