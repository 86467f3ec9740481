#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "game/ads/Get_Data_From_Server.h"

namespace game {

// The top-new-games button: opens one of the feed's promoted games, or the publisher's page
// when the feed has none to offer. Hidden while promotions cannot show.
class Top_new_games : public qv::Behaviour {
  public:
    qv::Ref<Get_Data_From_Server> server_script;

    void start() override;
    void open_top_new_game();

    static void describe(qv::TypeBuilder<Top_new_games>& t);
};

}  // namespace game
