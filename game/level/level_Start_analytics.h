#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "game/ads/Get_Data_From_Server.h"

namespace game {

// Reports the first start of the level after the last one reported.
class level_Start_analytics : public qv::Behaviour {
  public:
    qv::Ref<Get_Data_From_Server> server_script;

    void start() override;

    static void describe(qv::TypeBuilder<level_Start_analytics>& t);
};

}  // namespace game
