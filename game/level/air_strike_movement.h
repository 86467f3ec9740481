#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/math/vec.h"

namespace game {

// The air-strike craft: it comes in behind the fighter, waits a moment, then flies over at
// speed, telling each enemy soldier in turn that the strike has found it; it is gone 8 s
// after it appeared.
class air_strike_movement : public qv::Behaviour {
  public:
    qv::Ref<qv::Transform> player_trans;
    qv::Vec3 start_pos;
    qv::Vec3 final_pos;
    bool can_move = false;
    bool call_destruction = false;

    void start() override;
    void update() override;

    void make_runable();

    static constexpr float kSpeed = 120;
    static constexpr float kLifeTime = 8;

    static void describe(qv::TypeBuilder<air_strike_movement>& t);

  private:
    qv::Routine strike();
};

}  // namespace game
