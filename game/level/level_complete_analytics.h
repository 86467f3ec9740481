#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "game/ads/Get_Data_From_Server.h"

namespace game {

// Reports the first clear of a level (on the level-complete panel).
class level_complete_analytics : public qv::Behaviour {
  public:
    qv::Ref<Get_Data_From_Server> server_script;

    void start() override;

    void push_level_complete_data(int level_no);

    static void describe(qv::TypeBuilder<level_complete_analytics>& t);
};

}  // namespace game
