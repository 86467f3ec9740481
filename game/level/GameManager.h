#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/class_state.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "game/level/Fade_Manager_F.h"

namespace game {

// The level's outcome controller, next to the HUD on the object tagged "ingamegui". It turns
// the end of the last wave (once no enemy is left) or the player's death into exactly one
// "game_ended" for the HUD.
class GameManager : public qv::Behaviour {
  public:
    inline static qv::ClassWide<int> level_start_count{0};
    inline static qv::ClassWide<bool> health_power_exist{false};
    inline static qv::ClassWide<bool> is_game_ended{false};
    inline static qv::ClassWide<int> total_enemies_killed{0};
    inline static qv::ClassWide<bool> waves_completed{false};

    qv::Ref<Fade_Manager_F> fade_image;
    bool is_game_status = false;

    void awake() override;
    void start() override;
    void update() override;

    void game_win_called();
    void g_w_c();
    void game_lost_called();
    // Ignored once the outcome is decided: the first of a win and a loss counts.
    void call_game_end();

    static void describe(qv::TypeBuilder<GameManager>& t);

  private:
    static void clearLevelCounters();
    // The first outcome counts; a later one changes nothing.
    void decide(bool won);
};

}  // namespace game
