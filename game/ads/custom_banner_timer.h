#pragma once
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/core/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ads/Get_Data_From_Server.h"

namespace game {

// The game's own bottom banner while no network banner is on screen: every 3 s one of the
// promoted games (entries 1 to 5: picture, name, store link) at random. The scene's games are
// the defaults; the feed's downloaded games replace them as they arrive. Hidden without
// internet or without a configured feed.
class custom_banner_timer : public qv::Behaviour {
  public:
    static constexpr int kGames = 5;

    qv::Ref<qv::GameObject> banner_obj;
    qv::Ref<qv::Image> icon;
    qv::Ref<qv::Text> game_name;
    std::vector<qv::SpriteRef> game_images;
    std::vector<std::string> game_names;
    std::vector<std::string> games_links;
    int rand = 1;
    qv::Ref<qv::GameObject> server_script;

    void awake() override;
    void onEnable() override;
    void start() override;
    void onDisable() override;

    void on_btn_banner();
    void close_btn_banner();
    void open_link();

    static void describe(qv::TypeBuilder<custom_banner_timer>& t);

  private:
    qv::Routine rotate();
    void showBanner(bool on);
    bool online();
    void takeFeedGames();

    // Icons downloaded from the feed, by entry; drawn over the scene's sprite where set.
    std::vector<Get_Data_From_Server::TexturePtr> feedImages_;
    qv::RoutineHandle rotation_;
    qv::EventToken onShow_ = 0, onHide_ = 0;
};

}  // namespace game
