// The fighter against the sandbox's real enemies and controls: facing after a reversal, blows
// on a lying enemy of every kind, the stick under a finger, the knock-down shakes.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/script_steps.h"
#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/rect_transform.h"
#include "game/level/CamShakeEffect.h"
#include "game/model/DamageObject.h"
#include "game/model/UnitState.h"
#include "game/player/InputManager.h"
#include "game/player/PlayerCombat.h"
#include "game/player/PlayerMovement.h"
#include "game/player/UIButton.h"
#include "game/units/EnemyAI.h"
#include "game/units/EnemyManager.h"
#include "game/units/HealthSystem.h"
#include "sandbox_fixture.h"

namespace {

using game::DIRECTION;
using game::UNITSTATE;

using FightingTest = SandboxTest;

struct Reversal {
    bool running;
    const char* action;
};

class ReversalTest : public FightingTest, public ::testing::WithParamInterface<Reversal> {};

// Walking or running one way, the stick is pushed the other way once and held still: the
// attack that follows faces the new way and its push carries the body that way too.
TEST_P(ReversalTest, TheBodyMovesTheWayTheModelFaces) {
    const Reversal r = GetParam();
    player()->transform()->setPosition({4, 0, 0});
    frames(2);
    stick(1, 0);  // toward -x, facing Right
    if (r.running) press("Run");
    frames(20);
    stick(-1, 0);  // one event: the finger then stays still
    frames(2);
    ASSERT_EQ(player()->getComponent<game::PlayerMovement>()->getCurrentDirection(),
              DIRECTION::Left);
    const float from = player()->transform()->position().x;
    press(r.action);
    EXPECT_NE(player()->getComponent<game::UnitState>()->currentState, UNITSTATE::IDLE)
        << "the attack started";
    frames(10);
    const float moved = player()->transform()->position().x - from;
    EXPECT_GT(moved, 0.01f) << "pushed toward +x, the facing Left";
    EXPECT_GT(modelOf(player())->forward().x, 0.9f) << "the model looks toward +x";
    EXPECT_EQ(combat()->currentDirection, DIRECTION::Left);
}

INSTANTIATE_TEST_SUITE_P(Sandbox, ReversalTest,
                         ::testing::Values(Reversal{false, "Punch"}, Reversal{false, "Kick"},
                                           Reversal{false, "runpunch"}, Reversal{false, "runKick1"},
                                           Reversal{true, "Punch"}, Reversal{true, "Kick"},
                                           Reversal{true, "runpunch"}, Reversal{true, "runKick1"}),
                         [](const ::testing::TestParamInfo<Reversal>& info) {
                             return std::string(info.param.running ? "Run" : "Walk") + "_" +
                                    info.param.action;
                         });

TEST_F(FightingTest, GroundPunchAndGroundKickLandOnEveryKindLyingDown) {
    for (const char* kind :
         {"EnemyBrawler", "EnemyKicker", "EnemyHeavy", "EnemyKnifeThrower", "EnemyBoss"})
        for (const char* action : {"Punch", "Kick"}) {
            SCOPED_TRACE(std::string(kind) + " " + action);
            player()->transform()->setPosition({6, 0, 0});
            game::EnemyAI* enemy = spawnEnemy(kind, 5);
            ASSERT_NE(enemy, nullptr);
            // As a knock-down leaves it: lying, its decisions on again. (The thrower is past
            // its throw: the knife's own rules are not what this is about.)
            enemy->Is_Equip = false;
            enemy->enableAI = true;
            enemy->enemyState = UNITSTATE::KNOCKDOWNGROUNDED;
            auto* health = enemy->getComponent<game::HealthSystem>();
            const int hp = health->CurrentHp;
            ASSERT_EQ(combat()->currentDirection, DIRECTION::Right) << "facing the enemy";
            press(action);
            EXPECT_EQ(
                player()->getComponent<game::UnitState>()->currentState,
                std::string(action) == "Punch" ? UNITSTATE::GROUNDPUNCH : UNITSTATE::GROUNDKICK);
            bool struckOnTheGround = false;
            for (int i = 0; i < 40; ++i) {
                frames(1);
                struckOnTheGround = struckOnTheGround || enemy->enemyState == UNITSTATE::GROUNDHIT;
            }
            EXPECT_TRUE(struckOnTheGround);
            EXPECT_LT(health->CurrentHp, hp);
            rt.destroy(enemy->gameObject());
            frames(40);
        }
}

// The number an enemy shows when struck: its health left, over its head, drifting up and
// fading until it is gone within a second. The last blow shows none.
TEST_F(FightingTest, ABlowThatLandsPopsTheHealthLeftOverTheEnemyThenItFadesAndGoes) {
    for (const char* kind :
         {"EnemyBrawler", "EnemyKicker", "EnemyHeavy", "EnemyKnifeThrower", "EnemyBoss"}) {
        SCOPED_TRACE(kind);
        player()->transform()->setPosition({6, 0, 0});
        game::EnemyAI* enemy = spawnEnemy(kind, 5);
        ASSERT_NE(enemy, nullptr);
        auto* health = enemy->getComponent<game::HealthSystem>();
        const int hp = health->CurrentHp;
        // Some kinds block now and then: punch again until one lands.
        qv::TextMesh* number = nullptr;
        for (int punch = 0; punch < 8 && !number; ++punch) {
            press("Punch");
            for (int i = 0; i < 40 && !number; ++i) {
                frames(1);
                number = enemy->getComponentInChildren<qv::TextMesh>();
            }
        }
        ASSERT_NE(number, nullptr) << "a number over the enemy once a punch lands";
        ASSERT_LT(health->CurrentHp, hp);
        EXPECT_EQ(number->text, std::to_string(health->CurrentHp));
        const qv::GameObject* shown = number->gameObject();
        frames(2);
        const float startY = number->transform()->position().y;
        EXPECT_GT(startY, enemy->transform()->position().y + 1.5f) << "over the head";
        const float startAlpha = number->color.a;
        frames(38);
        EXPECT_GT(number->transform()->position().y, startY + 0.5f) << "it rises";
        EXPECT_LT(number->color.a, startAlpha * 0.7f) << "and fades";
        frames(30);
        bool stillThere = false;
        for (qv::TextMesh* left : enemy->gameObject()->getComponentsInChildren<qv::TextMesh>())
            stillThere = stillThere || left->gameObject() == shown;
        EXPECT_FALSE(stillThere) << "gone after its life";
        health->SubstractHealth(health->CurrentHp);
        EXPECT_EQ(enemy->gameObject()->getComponentsInChildren<qv::TextMesh>().size(), 0u)
            << "the killing blow shows no number";
        rt.destroy(enemy->gameObject());
        frames(40);
    }
}

// A brawler's jump: a hop well under the fighter's own height (1.8 m) that is over in well
// under a second, so a jump kick is a quick move and not a float.
TEST_F(FightingTest, TheJumpIsALowQuickHop) {
    qv::GameObject* hero = player();
    frames(30);  // settled on the floor
    const float ground = hero->transform()->position().y;
    press("Jump");
    float peak = ground;
    int airborne = 0;
    for (int i = 0; i < 120; ++i) {
        frames(1);
        const float y = hero->transform()->position().y;
        peak = std::max(peak, y);
        if (y > ground + 0.02f) ++airborne;
    }
    EXPECT_GT(peak - ground, 0.8f);
    EXPECT_LT(peak - ground, 1.4f);
    EXPECT_GT(airborne / 60.0f, 0.55f);
    EXPECT_LT(airborne / 60.0f, 0.9f);
    EXPECT_FALSE(hero->getComponent<game::PlayerMovement>()->jumpInProgress) << "landed";
}

TEST_F(FightingTest, AStandingEnemyInFrontTakesTheOrdinaryBlowInstead) {
    player()->transform()->setPosition({6, 0, 0});
    spawnEnemy("EnemyBrawler", 5);
    press("Punch");
    EXPECT_EQ(player()->getComponent<game::UnitState>()->currentState, UNITSTATE::PUNCH);
}

TEST_F(FightingTest, AMissedBlowLeavesTheHeldStickWhereItIs) {
    stick(-1, 0);  // away from the dummies
    frames(10);
    press("Punch");
    frames(40);
    EXPECT_FALSE(combat()->targetHit);
    auto* handle =
        object("FightControls/JoystickZone/Joystick/Handle")->getComponent<qv::RectTransform>();
    EXPECT_GT(handle->anchoredPosition.magnitude(), 60) << "still under the finger";
    const float x = player()->transform()->position().x;
    frames(20);
    EXPECT_GT(player()->transform()->position().x, x + 0.5f) << "walking on";

    stick(0, 0);  // lifted: now it springs back and the walk stops
    frames(60);
    EXPECT_LT(handle->anchoredPosition.magnitude(), 1);
    EXPECT_EQ(player()->getComponent<game::PlayerMovement>()->inputDirection, qv::Vec2{});
}

TEST_F(FightingTest, AScriptedFingerPressesAgainWhenTheStickWasHiddenUnderIt) {
    stick(-1, 0);
    frames(10);
    // A power hides the stick for a moment: the press it had is gone.
    qv::GameObject* joystick = object("FightControls/JoystickZone/Joystick");
    joystick->setActive(false);
    frames(5);
    joystick->setActive(true);
    for (int i = 0; i < 5; ++i) {
        stick(-1, 0);
        frames(1);
    }
    const float x = player()->transform()->position().x;
    for (int i = 0; i < 20; ++i) {
        stick(-1, 0);
        frames(1);
    }
    EXPECT_GT(player()->transform()->position().x, x + 0.5f) << "walking again";
}

TEST_F(FightingTest, KnockDownsSwitchOnTheCamerasBurstOrSecondaryShake) {
    qv::GameObject* camera = object("CameraRig/Framing/MainCamera");
    game::CamShakeEffect* burst = nullptr;
    game::CamShakeEffect* secondary = nullptr;
    for (auto* effect : camera->getComponents<game::CamShakeEffect>())
        (effect->secondary ? secondary : burst) = effect;
    ASSERT_TRUE(burst && secondary);
    frames(2);
    EXPECT_FALSE(burst->enabled());
    EXPECT_FALSE(secondary->enabled());

    game::EnemyAI* enemy = spawnEnemy("EnemyBrawler", -3);
    frames(12);  // past the fighter's hit threshold
    auto blow = std::make_shared<game::DamageObject>(1, enemy->gameObject());
    blow->knockDown = true;
    combat()->Hit(blow);
    EXPECT_TRUE(burst->enabled());
    EXPECT_FALSE(secondary->enabled());
    frames(2);
    EXPECT_FALSE(burst->enabled()) << "off again, ready for the next knock-down";

    auto kick = std::make_shared<game::DamageObject>(1, player());
    kick->knockDown = true;
    enemy->defendChance = 0;  // a blocked kick knocks nobody down, whatever the dice say
    enemy->Hit(kick);
    EXPECT_TRUE(secondary->enabled());
    bool shook = false;
    for (int i = 0; i < 10; ++i) {
        frames(1);
        shook = shook || camera->transform()->localPosition().magnitude() > 0.2f;
    }
    EXPECT_TRUE(shook);
    EXPECT_FALSE(secondary->enabled());
}

TEST_F(FightingTest, TheFightingButtonsNeitherOverlapNorReachIntoTheJoystickZone) {
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{2340, 1080}, std::pair{1600, 720}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        qv::Screen::setSize(w, h);
        frames(1);
        const float zoneRight = object("FightControls/JoystickZone")
                                    ->getComponent<qv::RectTransform>()
                                    ->screenRect()
                                    .max()
                                    .x;
        std::vector<std::pair<std::string, qv::Rect>> buttons;
        for (auto* b : rt.findObjectsOfType<game::UIButton>())
            buttons.emplace_back(b->actionDown, b->getComponent<qv::RectTransform>()->screenRect());
        ASSERT_GE(buttons.size(), 13u);
        for (size_t i = 0; i < buttons.size(); ++i) {
            const auto& [action, rect] = buttons[i];
            EXPECT_GT(rect.min().x, zoneRight) << action;
            for (size_t j = i + 1; j < buttons.size(); ++j) {
                const qv::Rect& other = buttons[j].second;
                const float apart = (rect.center() - other.center()).magnitude();
                EXPECT_GT(apart, (rect.width + other.width) / 2)
                    << action << " and " << buttons[j].first;
            }
        }
    }
}

}  // namespace
