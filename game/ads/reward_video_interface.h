#pragma once
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/core/routine.h"
#include "engine/ui/text.h"

namespace game {

class IngameGui;

// A watch-a-video button: a completed rewarded video doubles the level's coins (on the result
// panel) or pays coins and shows a panel (in the menus).
class reward_video_interface : public qv::Behaviour {
  public:
    bool is_double_coins = false;
    bool is_any_panel_to_enable = false;
    bool random_coins_or_not = false;
    int how_much_coins_to_give = 10;
    int random_range_start = 0;
    int random_range_end = 10;
    qv::Ref<qv::GameObject> panel_to_enable_for_reward;
    qv::Ref<qv::Text> coins_text;
    qv::Ref<IngameGui> ingameGUI_script;
    // Shown for notice_seconds (real time) when a press finds no video to watch (no ad set
    // up, or another ad on screen), so the press is not met with nothing.
    qv::Ref<qv::GameObject> no_video_notice;
    float notice_seconds = 2.0f;

    void start() override;
    void onEnable() override;
    void onDisable() override;

    void double_coins_pressed();
    void CompleteMethod(bool completed, std::string advertiser);
    void panel_close_button();

    static void describe(qv::TypeBuilder<reward_video_interface>& t);

  private:
    void showWhenAvailable();
    qv::Routine showNotice();
    qv::RoutineHandle notice_;
};

}  // namespace game
