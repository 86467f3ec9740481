/*
 * Launches a projectile along x once and settles its hits when its trigger touches something. The
 * direction, damage and thrower have to be set before they are used: start reads the direction a
 * single time, and each contact reads the other two. The thrower's side is filtered first, then
 * enemies, other damageable objects and the player each follow their own rule.
 */
#include "game/player/Projectile.h"

#include "engine/content/assets.h"
#include "engine/core/runtime.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "game/model/IDamagable.h"
#include "game/units/EnemyAI.h"

namespace game {

namespace {

// Enemies farther than this from the player are flown through.
constexpr float kEnemyReach = 5;

}  // namespace

void Projectile::start() {
    const float dir = facingSign(direction);
    if (auto* body = getComponent<qv::Rigidbody>()) body->setVelocity({speed * dir, 0, 0});
    // As a trigger it reports contacts to onTriggerEnter instead of being stopped by them.
    if (auto* collider = getComponent<qv::Collider>()) collider->isTrigger = true;
    transform()->setRotation(qv::Quat::euler(0, direction == DIRECTION::Right ? 180.0f : 0.0f, 0));
    qv::Runtime& rt = runtime();
    qv::Assets::of(rt).instantiate(EffectOnSpawn.name, transform()->position());
    Player = rt.findWithTag("Player");
}

// Does nothing to a unit that can't take damage; callers test for that beforehand because it also
// decides whether the projectile is spent.
void Projectile::hitUnit(qv::GameObject& unit) {
    if (auto* victim = unit.getComponent<IDamagable<DamageObjectRef>>()) victim->Hit(damage);
}

void Projectile::onTriggerEnter(qv::Collider& other) {
    qv::GameObject* unit = other.gameObject();
    qv::Runtime& rt = runtime();
    // Equal tags count as one side, so an enemy's knife passes other enemies. If the thrower no
    // longer exists, this filter is skipped.
    if (qv::GameObject* from = thrower.get())
        if (unit == from || unit->compareTag(from->tag.str())) return;
    if (unit->compareTag("Enemy")) {
        auto* ai = unit->getComponent<EnemyAI>();
        const qv::Renderer* body = ai ? ai->mesh.get() : nullptr;
        // An enemy without an EnemyAI or mesh is treated like one off screen.
        if (body && body->isVisible()) {
            if (!unit->getComponent<IDamagable<DamageObjectRef>>()) return;
            qv::GameObject* player = Player.get();
            const bool nearPlayer =
                player && qv::Vec3::distance(unit->transform()->position(),
                                             player->transform()->position()) <= kEnemyReach;
            // A visible enemy 6 units from the player is passed without using up the projectile;
            // at exactly 5 it is hit.
            if (!nearPlayer) return;
            hitUnit(*unit);
        }
        // An enemy drawn off screen takes no damage, but the projectile is spent all the same.
        if (destroyOnHit) rt.destroy(gameObject());
        return;
    }
    if (!unit->compareTag("Player")) {
        // Anything else that takes blows (a practice dummy, a breakable prop) takes this one.
        if (!unit->getComponent<IDamagable<DamageObjectRef>>()) return;
        hitUnit(*unit);
        if (destroyOnHit) rt.destroy(gameObject());
        return;
    }
    if (unit->getComponent<IDamagable<DamageObjectRef>>()) {
        hitUnit(*unit);
        // Without destroyOnHit the projectile flies on and can hit further units. Enemy AIs are
        // switched on only when the player's hit also spends it.
        if (destroyOnHit) {
            setEnemyAIsEnabled(rt, true);
            rt.destroy(gameObject());
        }
    }
}

void Projectile::describe(qv::TypeBuilder<Projectile>& t) {
    t.base<qv::Behaviour>();
    t.field("Player", &Projectile::Player)
        .field("speed", &Projectile::speed)
        .field("direction", &Projectile::direction)
        .field("destroyOnHit", &Projectile::destroyOnHit)
        .field("EffectOnSpawn", &Projectile::EffectOnSpawn)
        .field("damage", &Projectile::damage)
        .field("thrower", &Projectile::thrower);
}

}  // namespace game
