#pragma once
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/class_state.h"
#include "engine/core/reflection.h"

namespace game {

enum class game_for { android = 0, amazon = 1 };

// The store addresses the menus open: this game's page (rate), the publisher's page (more
// games), the privacy policy and the social page. The scene gives them per store.
class links : public qv::Behaviour {
  public:
    game_for plate_form = game_for::android;
    std::string android_app_link;
    std::string android_more_games;
    std::string ios_rate_app;
    std::string ios_more_app;
    std::string amazon_app_link;
    std::string amazon_more_games;
    std::string fixed_more_games_link1;
    std::string fixed_privacy_link;
    std::string fixed_fb_link;

    inline static qv::ClassWide<std::string> rate_us_link;
    inline static qv::ClassWide<std::string> more_games_link;
    inline static qv::ClassWide<std::string> more_games_link1;
    inline static qv::ClassWide<std::string> privacy_link;
    inline static qv::ClassWide<std::string> fb_link;

    void awake() override;
    void start() override;

    static void describe(qv::TypeBuilder<links>& t);

  private:
    void assign();
};

}  // namespace game
