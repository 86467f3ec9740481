/*
 * Holds a benchmark's fight at a steady size from frame to frame. Each tend() restores the
 * player's health and, if the last call placed anyone, deals out tactics; it then takes the living
 * total from count() and fills the gap at points from freeSpot(). The total is taken afresh, so a
 * shortfall left by a failed placement is tried again on the next call.
 */
#include "bench/fight_crowd.h"

#include "engine/content/assets.h"
#include "engine/core/layers.h"
#include "engine/core/runtime.h"
#include "engine/physics/physics_world.h"
#include "game/model/UNITSTATE.h"
#include "game/units/EnemyAI.h"
#include "game/units/EnemyManager.h"
#include "game/units/HealthSystem.h"

namespace bench {

bool FightCrowd::tend() {
    if (auto* player = rt_.findWithTag("Player"))
        if (auto* health = player->getComponent<game::HealthSystem>())
            health->CurrentHp = health->MaxHp;
    // Newcomers register as they start, so tactics are handed out on the frame after.
    if (sortTactics_) game::EnemyManager::SetEnemyTactics();
    sortTactics_ = false;
    const char* kinds[] = {"EnemyBrawler", "EnemyKicker", "EnemyHeavy"};
    // With size 10 and 8 living, two are placed; placed_ runs on across calls, so the three kinds
    // keep taking turns.
    for (int living = count().living; living < size_; ++living) {
        qv::Vec3 at;
        if (!freeSpot(at)) return false;
        if (!qv::Assets::of(rt_).instantiate(kinds[placed_++ % 3], at)) return false;
        sortTactics_ = true;
    }
    return true;
}

FightCrowd::Count FightCrowd::count() const {
    Count c;
    for (auto* ai : rt_.findObjectsOfType<game::EnemyAI>()) {
        if (ai->enemyState == game::UNITSTATE::DEATH) continue;
        ++c.living;
        c.walking += ai->enemyState == game::UNITSTATE::WALK;
        c.attacking += ai->enemyState == game::UNITSTATE::ATTACK;
        c.engaging += ai->enemyTactic == game::ENEMYTACTIC::ENGAGE;
    }
    return c;
}

bool FightCrowd::freeSpot(qv::Vec3& out) {
    auto& world = qv::PhysicsWorld::of(rt_);
    const uint32_t floor = qv::LayerTable::getMask({"Environment"});
    qv::GameObject* player = rt_.findWithTag("Player");
    std::uniform_real_distribution<float> x(stretch_.fromX, stretch_.toX), z(-3.0f, 3.0f);
    for (int tries = 0; tries < 100; ++tries) {
        qv::Vec3 p{x(random_), 0, z(random_)};
        if (player && (player->transform()->position() - p).magnitude() < 3) continue;
        // The ray starts 3 above the point and is 6 long, so it finds floor between heights 3 and
        // -3.
        auto hit = world.raycast(p + qv::Vec3{0, 3, 0}, qv::Vec3::down(), 6, floor);
        if (!hit) continue;
        out = hit->point;
        return true;
    }
    return false;
}

}  // namespace bench
