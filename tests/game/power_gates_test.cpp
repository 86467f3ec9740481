// The two power-button gates: the finishing button waits for a lone living enemy on screen,
// and both keep clear of the area's barrier and the level's start barrier.
#include <gtest/gtest.h>

#include "enemy_fixture.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/image.h"
#include "game/level/Allow_Power_Punch.h"
#include "game/level/CameraFollow.h"
#include "game/level/ExtraPowerButtonHandler.h"
#include "game/level/ExtraPowerController.h"
#include "game/player/UIButton.h"
#include "game/units/HealthSystem.h"

namespace enemytest {
namespace {

// Checks when two power buttons may be used as the player, the enemies and two barriers change.
// The fixture sets up a rig with a camera below it, a start barrier at x = 10 and an area barrier
// at x = -8, and hands the area to the camera-follow component. Each test adds a button carrying
// one gate, moves or removes things, lets frames pass, and reads the outcome through usable() or
// the button's own parts.
constexpr float kStartX = 10;
constexpr float kAreaX = -8;

class PowerGatesTest : public EnemyFixture {
  protected:
    void SetUp() override {
        EnemyFixture::SetUp();
        // The camera rig, held still; its camera looks along +z at x = -12 .. 12.
        qv::GameObject* rig = rt.createObject("Rig");
        rig->tag = "MC_gb";
        follow = rig->addComponent<game::CameraFollow>();
        follow->setEnabled(false);
        qv::GameObject* eye = rt.createObject("MainCamera", rig->transform());
        eye->tag = "MainCamera";
        eye->transform()->setPosition({0, 1.5f, -12});
        eye->addComponent<qv::Camera>();
        start = barrier("START COLLIDER", kStartX, "areaRestrict");
        area = barrier("Barrier1", kAreaX, "Untagged")->getComponent<qv::BoxCollider>();
        // The follow component is disabled, so its current area is assigned by hand.
        follow->CurrentAreaCollider = area;
    }

    qv::GameObject* barrier(const char* name, float x, const char* tag) {
        qv::GameObject* go = rt.createObject(name);
        go->tag = tag;
        go->transform()->setPosition({x, 0, 0});
        go->addComponent<qv::BoxCollider>()->size = {0.4f, 4, 8};
        return go;
    }

    // A power button with its image, its label and the gate.
    template <class Gate>
    Gate* button() {
        // input, image and label are overwritten on each call, so usable() speaks for the last
        // button built.
        qv::GameObject* go = rt.createObject("Button");
        input = go->addComponent<game::UIButton>();
        image = go->addComponent<qv::Image>();
        auto* gate = go->addComponent<Gate>();
        label = rt.createObject("Label", go->transform());
        gate->Text = label;
        return gate;
    }

    static void kill(game::EnemyAI* enemy) {
        // Goes through the health component, so the enemy dies from damage; setting isDead, as one
        // test does, skips that.
        enemy->getComponent<game::HealthSystem>()->SubstractHealth(1000);
    }

    // The button as the player sees it; the three parts always agree.
    bool usable() const {
        // A call is itself a check: an image and label out of step fail the test here, whatever
        // the caller expects of the result.
        EXPECT_EQ(image->enabled(), label->activeSelf());
        return input->enabled() && image->enabled();
    }

    game::CameraFollow* follow = nullptr;
    qv::GameObject* start = nullptr;
    qv::BoxCollider* area = nullptr;
    game::UIButton* input = nullptr;
    qv::Image* image = nullptr;
    qv::GameObject* label = nullptr;
};

TEST_F(PowerGatesTest, TheFinishingButtonWaitsForTheLastEnemyOnScreen) {
    button<game::ExtraPowerButtonHandler>();
    game::EnemyAI* first = standingDrawnEnemy(-3);
    game::EnemyAI* second = standingDrawnEnemy(3);
    rt.run(2);
    EXPECT_FALSE(usable()) << "two enemies alive";
    // The second one walks off screen: still two in the level.
    second->transform()->setPosition({-40, 0, 0});
    rt.run(2);
    EXPECT_FALSE(usable()) << "one of two off screen";
    // Brought back into view before the kill, so that the death is what changes the answer.
    second->transform()->setPosition({3, 0, 0});
    rt.run(2);
    EXPECT_FALSE(usable());
    kill(second);
    rt.tick();
    EXPECT_TRUE(usable()) << "in the frame the second one is gone";
    // The lone one off screen, then dead.
    first->transform()->setPosition({-40, 0, 0});
    rt.tick();
    EXPECT_FALSE(usable()) << "the last one off screen";
    first->transform()->setPosition({-3, 0, 0});
    rt.tick();
    EXPECT_TRUE(usable());
    first->isDead = true;
    rt.tick();
    EXPECT_FALSE(usable()) << "the last one dead";
}

TEST_F(PowerGatesTest, BothGatesKeepClearOfTheAreaAndTheStartBarrier) {
    struct Case {
        float playerX;
        bool usable;
    };
    for (bool finishing : {false, true}) {
        if (finishing) {
            button<game::ExtraPowerButtonHandler>();
            // The finishing gate needs a lone enemy on screen; without one it would be off at
            // every position and the distances would go untested.
            standingDrawnEnemy(0);
        } else {
            button<game::Allow_Power_Punch>();
        }
        // The area barrier at -8 blocks on both sides up to and including 5 units: -3 is off, -2.9
        // and -13.1 are on. The start barrier at 10 blocks up to and including 6 on its near side:
        // 4 is off, 3.9 is on. At 17, 7 units beyond it, the button is on again.
        for (const Case c :
             {Case{0, true}, Case{kAreaX + 5, false}, Case{kAreaX + 5.1f, true},
              Case{kAreaX - 5.1f, true}, Case{kAreaX, false}, Case{kStartX - 6, false},
              Case{kStartX - 6.1f, true}, Case{kStartX + 7, true}}) {
            player->transform()->setPosition({c.playerX, 0, 0});
            rt.tick();
            EXPECT_EQ(usable(), c.usable)
                << (finishing ? "finishing at " : "punch at ") << c.playerX;
        }
        // Clears the round's button and enemy, so the next round's gate is judged with its own
        // objects.
        rt.destroy(input->gameObject());
        for (qv::GameObject* enemy : rt.findGameObjectsWithTag("Enemy"))
            rt.destroy(enemy);
        rt.tick();
    }
}

TEST_F(PowerGatesTest, ALevelWithoutItsBarriersKeepsTheButtonsOff) {
    player->transform()->setPosition({0, 0, 0});
    button<game::Allow_Power_Punch>();
    rt.tick();
    EXPECT_TRUE(usable());
    follow->CurrentAreaCollider = nullptr;
    rt.tick();
    EXPECT_FALSE(usable()) << "no current camera area";
    follow->CurrentAreaCollider = area;
    rt.tick();
    EXPECT_TRUE(usable());
    // Done last because it is not undone; the area is back in place, so the missing start barrier
    // is the only cause left.
    rt.destroy(start);
    rt.tick();
    rt.tick();
    EXPECT_FALSE(usable()) << "no start barrier";
}

// An upright screen's framing mount stands between the rig and its camera: the gates still
// read the rig's fighting area.
TEST_F(PowerGatesTest, TheGatesFindTheRigAboveAMountBetweenItAndTheCamera) {
    qv::GameObject* rig = follow->gameObject();
    qv::GameObject* mount = rt.createObject("Framing", rig->transform());
    rt.findWithTag("MainCamera")->transform()->setParent(mount->transform());
    button<game::Allow_Power_Punch>();
    player->transform()->setPosition({0, 0, 0});
    rt.tick();
    // This check carries the test: a rig that was not found would also leave the button off at the
    // barrier, but could not turn it on here.
    EXPECT_TRUE(usable());
    player->transform()->setPosition({kAreaX, 0, 0});
    rt.tick();
    EXPECT_FALSE(usable()) << "at the area's barrier";
}

TEST_F(PowerGatesTest, ABigPunchCoolingDownStaysLockedWhereThePunchIsAllowed) {
    player->transform()->setPosition({0, 0, 0});
    auto* gate = button<game::Allow_Power_Punch>();
    // Gate and cool-down act on the same UIButton, so the gate, satisfied at x = 0, must not
    // switch back on what the cool-down has switched off.
    auto* power = gate->gameObject()->addComponent<game::ExtraPowerController>();
    rt.tick();
    EXPECT_TRUE(input->enabled());
    power->StartPower();
    rt.run(60);
    EXPECT_FALSE(input->enabled());
    EXPECT_TRUE(image->enabled()) << "the button shows its cool-down";
    // 60 + 542 = 602 frames, just over 10 seconds at 60 a second.
    rt.run(9 * 60 + 2);
    EXPECT_TRUE(input->enabled());
}

}  // namespace
}  // namespace enemytest
