#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/reflection.h"

namespace game {

// On a slow-motion camera: the game runs at 0.2 while the camera's object is on.
class CamController : public qv::Behaviour {
  public:
    void onEnable() override;
    void onDisable() override;

    static void describe(qv::TypeBuilder<CamController>& t);
};

}  // namespace game
