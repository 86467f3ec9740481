/*
 * Flies the craft in a straight line past the player and tells the enemy soldiers to die. start
 * fixes the path from where the player stands at that moment and schedules make_runable, which
 * lets update move the craft. The first moving update also starts the strike coroutine, once.
 */
#include "game/level/air_strike_movement.h"

#include <vector>

#include "engine/core/runtime.h"

namespace game {

void air_strike_movement::start() {
    qv::Runtime& rt = runtime();
    if (qv::GameObject* player = rt.findWithTag("Player")) {
        player_trans = qv::Ref<qv::Transform>(player->transform());
        qv::Transform* own = transform();
        const qv::Vec3 along = own->inverseTransformDirection(qv::Vec3::forward());
        const qv::Vec3 target = player->transform()->position();
        // The path is 200 units long, 50 before the target and 150 beyond it. At kSpeed 120 that
        // takes about 1.7 s, so with the 1.5 s wait it ends well within kLifeTime.
        start_pos = target - along * 50;
        final_pos = target + along * 150;
        own->setPosition(start_pos);
        own->lookAt(target);
        if (qv::GameObject* voice = rt.findWithTag("interactive_sound"))
            voice->sendMessage("play_request_air_support");
        invoke("make_runable", 1.5f);
    }
    // Outside the player test, so a craft that found no player is removed as well.
    rt.destroy(gameObject(), kLifeTime);
}

void air_strike_movement::make_runable() {
    can_move = true;
}

void air_strike_movement::update() {
    // The path does not follow the player; the reference is only tested, and the craft stops if
    // the player is gone.
    if (!can_move || !player_trans) return;
    qv::Transform* own = transform();
    own->setPosition(
        qv::Vec3::moveTowards(own->position(), final_pos, kSpeed * runtime().time().deltaTime));
    if (call_destruction) return;
    call_destruction = true;
    startCoroutine(strike());
}

qv::Routine air_strike_movement::strike() {
    // References are gathered up front because soldiers may be destroyed during the 0.1 s pauses;
    // each is tested again at its turn.
    std::vector<qv::Ref<qv::GameObject>> soldiers;
    for (qv::GameObject* soldier : runtime().findGameObjectsWithTag("enemy_soldier"))
        soldiers.emplace_back(soldier);
    for (const qv::Ref<qv::GameObject>& soldier : soldiers) {
        if (qv::GameObject* alive = soldier.get()) alive->sendMessage("die_with_air_strike");
        co_await qv::waitSeconds(0.1f);
    }
}

void air_strike_movement::describe(qv::TypeBuilder<air_strike_movement>& t) {
    t.base<qv::Behaviour>();
    t.field("player_trans", &air_strike_movement::player_trans)
        .field("start_pos", &air_strike_movement::start_pos)
        .field("final_pos", &air_strike_movement::final_pos)
        .field("can_move", &air_strike_movement::can_move)
        .field("call_destruction", &air_strike_movement::call_destruction);
    t.method("make_runable", &air_strike_movement::make_runable);
}

}  // namespace game
