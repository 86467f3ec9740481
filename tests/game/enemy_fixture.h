/*
 * Builds the smallest scene in which an EnemyAI can act and be hit. SetUp registers the types,
 * names the layers, lays the floor and creates the player; spawnEnemy then assembles an enemy from
 * body, health, model and decision layer whenever a test asks for one. All these objects live in
 * the one runtime, so a test moves the scene on by ticking it, directly or through runFor. SetUp
 * has to come before spawnEnemy, because the enemy's ground mask is looked up by a layer name
 * defined there.
 */
#pragma once
// A flat stage with a player stand-in and enemies built in code, for the enemy tests.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/layers.h"
#include "engine/core/register.h"
#include "engine/core/runtime.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "game/game_types.h"
#include "game/model/DamageObject.h"
#include "game/model/IDamagable.h"
#include "game/units/EnemyAI.h"
#include "game/units/HealthSystem.h"
#include "game/units/UnitAnimator.h"

namespace enemytest {

// Takes the blows aimed at the player and writes them down.
class PlayerStandIn : public qv::Behaviour, public game::IDamagable<game::DamageObjectRef> {
  public:
    // Holds references, so a change made to a DamageObject after the blow shows up here too.
    std::vector<game::DamageObjectRef> blows;
    void Hit(game::DamageObjectRef d) override { blows.push_back(d); }
    static void describe(qv::TypeBuilder<PlayerStandIn>& t) { t.base<qv::Behaviour>(); }
};

// SetUp gives these indices their names. Masks built from a name, as in spawnEnemy, match objects
// on these layers as long as both stay in step.
inline constexpr int kPlayerLayer = 8;
inline constexpr int kEnemyLayer = 9;
inline constexpr int kGroundLayer = 11;

class EnemyFixture : public ::testing::Test {
  protected:
    qv::Runtime rt{7};
    qv::GameObject* player = nullptr;

    void SetUp() override {
        game::registerGameTypes();
        // SetUp runs before each test while the type registry outlives the fixture, so the type is
        // added the first time and skipped afterwards.
        if (!qv::types().of<PlayerStandIn>())
            qv::types().addComponent<PlayerStandIn>("PlayerStandIn");
        qv::LayerTable::define(kPlayerLayer, "Player");
        qv::LayerTable::define(kEnemyLayer, "Enemy");
        qv::LayerTable::define(kGroundLayer, "Environment");
        qv::GameObject* ground = rt.createObject("Ground");
        ground->layer = kGroundLayer;
        auto* floor = ground->addComponent<qv::BoxCollider>();
        // A centre at -0.5 with a height of 1 puts the top of the floor at y = 0, so a unit placed
        // at height 0 stands on it.
        floor->center = {0, -0.5f, 0};
        floor->size = {100, 1, 100};
        player = rt.createObject("Player");
        player->tag = "Player";
        player->layer = kPlayerLayer;
        // Kinematic, so that gravity and collisions leave the player where a test puts it.
        addBody(*player, true);
        player->addComponent<PlayerStandIn>();
    }

    static void addBody(qv::GameObject& go, bool kinematic) {
        auto* body = go.addComponent<qv::Rigidbody>();
        body->isKinematic = kinematic;
        body->freezeRotation = true;
        auto* capsule = go.addComponent<qv::CapsuleCollider>();
        capsule->radius = 0.25f;
        capsule->height = 1.8f;
        // Half of the height of 1.8, which puts the bottom of the capsule at the object's origin,
        // its feet.
        capsule->center = {0, 0.9f, 0};
    }

    // Sets no attacker, unlike blow.
    static game::DamageObjectRef attack(std::string trigger, float duration = 0.3f) {
        auto a = std::make_shared<game::DamageObject>();
        a->animTrigger = std::move(trigger);
        a->damage = 1;
        a->duration = duration;
        a->CollSize = 1;
        a->collDistance = 0.7f;
        a->collHeight = 1;
        return a;
    }

    // An enemy standing at x (and depth z) with fixed tuning and its decision layer on.
    game::EnemyAI* spawnEnemy(float x, float z = 0, int hp = 100) {
        qv::GameObject* go = rt.createObject("Enemy");
        go->tag = "Enemy";
        go->layer = kEnemyLayer;
        go->transform()->setPosition({x, 0, z});
        addBody(*go, false);
        auto* health = go->addComponent<game::HealthSystem>();
        health->MaxHp = hp;
        health->CurrentHp = hp;
        qv::GameObject* model = rt.createObject("Model", go->transform());
        auto* unitAnimator = model->addComponent<game::UnitAnimator>();
        unitAnimator->IsEmeny = true;
        auto* ai = go->addComponent<game::EnemyAI>();
        // References between the parts are wired by hand, after the components they point to have
        // been added.
        ai->animator = unitAnimator;
        ai->randomizeValues = false;
        ai->enableAI = true;
        ai->rb = go->getComponent<qv::Rigidbody>();
        ai->capsule = go->getComponent<qv::CapsuleCollider>();
        ai->CollisionLayer = static_cast<int>(qv::LayerTable::getMask({"Environment"}));
        ai->AttackList = {attack("Punch1")};
        return ai;
    }

    // Gives an enemy a body the cameras can draw.
    static game::EnemyAI* drawn(game::EnemyAI* enemy) {
        // The renderer goes on the model child that carries the animator, so the animator must
        // already be set, as spawnEnemy leaves it.
        auto* body = enemy->animator->gameObject()->addComponent<qv::MeshRenderer>();
        body->size = {0.5f, 1.8f, 0.5f};
        body->center = {0, 0.9f, 0};
        enemy->mesh = body;
        return enemy;
    }
    // An enemy that stands still with a body the cameras can draw.
    game::EnemyAI* standingDrawnEnemy(float x, float z = 0, int hp = 100) {
        game::EnemyAI* enemy = drawn(spawnEnemy(x, z, hp));
        enemy->enableAI = false;
        return enemy;
    }

    // A fresh object per call, worth 1 point and naming the player as attacker. A test that needs
    // to see what the enemy changes on a blow keeps the reference.
    game::DamageObjectRef blow(bool knockDown = false) {
        auto b = std::make_shared<game::DamageObject>(1, player);
        b->knockDown = knockDown;
        return b;
    }

    // Frames of 1/60 s until `seconds` of game time have passed.
    void runFor(float seconds) { rt.run(static_cast<int>(seconds * 60.0f + 0.5f)); }

    float now() const { return static_cast<float>(rt.time().time); }
};

}  // namespace enemytest
