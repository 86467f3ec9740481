#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/reflection.h"

namespace qv {
class Collider;
}  // namespace qv

namespace game {

// A trigger volume under the stage that removes whatever drops out of it. An enemy that falls
// in dies first, so its wave counts the kill and the level can still end; a player that falls
// in loses all its health, so the level ends as a loss.
class FallOutPlane : public qv::Behaviour {
  public:
    void onTriggerEnter(qv::Collider& other) override;

    static void describe(qv::TypeBuilder<FallOutPlane>& t);
};

}  // namespace game
