#pragma once
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/class_state.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/ui/image.h"
#include "game/ads/Get_Data_From_Server.h"

namespace game {

// The game's own full-screen promotion, shown when an interstitial is asked for and no
// network has one: a promoted game (picture and store link) with a close button. The feed's
// picture and link replace the scene's default at the shown place once downloaded. It stays
// hidden without internet, without a configured feed and where ads may not be shown.
class Custom_Interstitial : public qv::Behaviour {
  public:
    // The full-screen panel this shows and hides.
    qv::Ref<qv::GameObject> promotion_panel;
    qv::Ref<qv::GameObject> TimerImageObj;
    qv::Ref<qv::Image> inst_bg;
    std::vector<qv::SpriteRef> inst_images;
    std::vector<std::string> links;
    std::string privacy_policy_link;
    qv::Ref<qv::GameObject> server_obj;
    int random_number_for_links = 0;
    qv::Ref<qv::GameObject> ads_obj;
    inline static qv::ClassWide<bool> custom_ins_started{false};

    void start() override;
    void onEnable() override;
    void onDisable() override;

    void Show_Custom_Interstitial();
    void open_game();
    void open_privacy();
    void UI_Close_btn();
    void close_btn();

    static void describe(qv::TypeBuilder<Custom_Interstitial>& t);

  private:
    void hide();
    void takeFeedPicture(const Get_Data_From_Server& feed, int index);

    // Pictures downloaded from the feed, by place; drawn over the scene's sprite where set.
    std::vector<Get_Data_From_Server::TexturePtr> feedImages_;
    qv::EventToken subscription_ = 0;
};

}  // namespace game
