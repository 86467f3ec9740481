#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/reflection.h"
#include "engine/core/routine.h"

namespace game {

// Runs a power effect: plays its sound and particles, pushes bodies away from it, and after
// `Duration` seconds stops the particles and kills every enemy in the level, wherever it
// stands; the effect removes itself `StopTime` + 2 s later.
class FireBaseScript : public qv::Behaviour {
  public:
    float StartTime = 0;
    float StopTime = 0;
    float Duration = 2;
    float ForceAmount = 0;
    float ForceRadius = 0;
    bool IsProjectile = false;
    bool Starting = false;
    bool Stopping = false;

    void awake() override;
    void start() override;
    void update() override;

    // Ends the effect; once only.
    void Stop();

    // The blow that ends the strike; an enemy with even more health takes all it has.
    static constexpr int kKillDamage = 600000;

    static void describe(qv::TypeBuilder<FireBaseScript>& t);

  private:
    void pushBodies();
    void killEveryEnemy();
    qv::Routine removeLater();
    float startedFor_ = 0;
};

}  // namespace game
