#pragma once
#include <memory>

#include "engine/content/scene_manager.h"
#include "engine/core/behaviour.h"
#include "engine/core/class_state.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"

namespace game {

// The boot scene: records ad consent, starts the ad facility, seeds the first-run values and
// loads the main menu in the background; the menu shows once the fake bar has filled.
class preloadingscene : public qv::Behaviour {
  public:
    static constexpr const char* kMenuScene = "main_menu";

    bool can_show_direct_rate_us = false;
    // Lifts the country-dependent restrictions; copied from can_ignour_country at start.
    inline static qv::ClassWide<bool> ignore_country{false};
    bool can_ignour_country = false;
    bool doNotIncreaseCoins = false;
    bool doNotAlterDateChecker = false;
    qv::Ref<qv::GameObject> loading_panel;
    qv::Ref<qv::GameObject> dialog;
    qv::Ref<qv::GameObject> date_checker;
    int default_coins = 10;
    // The held background load of the menu.
    std::shared_ptr<qv::SceneLoad> asyncOperation;

    void awake() override;
    void start() override;

    void yes_consent(bool temp);
    void consent_taken();
    void start_loading();
    void now_start();
    void set_player_prefs();
    void MakeTestingModeEnable();

    static void describe(qv::TypeBuilder<preloadingscene>& t);

  private:
    // The bar ran out before the load was started.
    bool releaseWanted_ = false;
};

}  // namespace game
