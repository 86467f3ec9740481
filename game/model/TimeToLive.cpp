/*
 * Schedules the object's own delayed destruction as soon as the component starts.
 */
#include "game/model/TimeToLive.h"

#include "engine/core/runtime.h"

namespace game {

void TimeToLive::start() {
    // LifeTime is read once, here; changing it later does not move the moment.
    runtime().destroy(gameObject(), LifeTime);
}

void TimeToLive::describe(qv::TypeBuilder<TimeToLive>& t) {
    t.base<qv::Behaviour>();
    t.field("LifeTime", &TimeToLive::LifeTime);
}

}  // namespace game
