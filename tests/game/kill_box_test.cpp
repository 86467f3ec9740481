// A kill box removes whatever falls into it.
#include <gtest/gtest.h>

#include "enemy_fixture.h"
#include "engine/physics/box_collider.h"
#include "game/player/KillBox.h"

namespace enemytest {
namespace {

using KillBoxTest = EnemyFixture;

TEST_F(KillBoxTest, AnythingFallingInIsRemoved) {
    qv::GameObject* pit = rt.createObject("Pit");
    pit->transform()->setPosition({0, -5, 0});
    auto* volume = pit->addComponent<qv::BoxCollider>();
    volume->isTrigger = true;
    volume->size = {100, 2, 100};
    // Neither flag: the box only removes, the level goes on.
    pit->addComponent<game::KillBox>();

    game::EnemyAI* enemy = spawnEnemy(3);
    player->getComponent<qv::Rigidbody>()->isKinematic = false;
    const qv::Ref<qv::GameObject> fallingEnemy(enemy->gameObject());
    const qv::Ref<qv::GameObject> fallingPlayer(player);
    rt.tick();
    // The floor gives way.
    rt.destroyImmediate(rt.find("Ground"));
    runFor(2);
    EXPECT_FALSE(fallingEnemy);
    EXPECT_FALSE(fallingPlayer) << "the player too, when the box does not restart for it";
}

}  // namespace
}  // namespace enemytest
