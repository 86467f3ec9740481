#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/reflection.h"

namespace game {

// Destroys its object LifeTime seconds after it starts.
class TimeToLive : public qv::Behaviour {
  public:
    float LifeTime = 1.0f;

    void start() override;

    static void describe(qv::TypeBuilder<TimeToLive>& t);
};

}  // namespace game
