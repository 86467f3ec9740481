#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "game/ads/Get_Data_From_Server.h"

namespace game {

// Reports each failure of levels 1 to 5 with its running count (on the level-fail panel).
class Level_Fail_Analytics : public qv::Behaviour {
  public:
    qv::Ref<Get_Data_From_Server> server_script;

    void start() override;

    static void describe(qv::TypeBuilder<Level_Fail_Analytics>& t);
};

}  // namespace game
