#pragma once
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/core/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ads/Get_Data_From_Server.h"

namespace game {

// An icon tile promoting one of the publisher's games, a new one every 3 s: the scene's
// games until the feed has brought its own.
class native_icon_ad : public qv::Behaviour {
  public:
    qv::Ref<qv::Image> icon;
    qv::Ref<qv::Text> game_name;
    std::vector<qv::SpriteRef> game_images;  // scene defaults, indices 1..5
    std::vector<std::string> game_names;
    std::vector<std::string> games_links;
    qv::Ref<Get_Data_From_Server> server_script;
    int rand = 1;

    void onEnable() override;

    void open_link();
    void open_sponsored_link();

    static void describe(qv::TypeBuilder<native_icon_ad>& t);

  private:
    qv::Routine rotate();
    void show(int index);

    std::vector<Get_Data_From_Server::TexturePtr> feedImages_;
};

}  // namespace game
