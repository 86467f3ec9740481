// The special powers around the moves: the big punch's cool-down, the Hurricane and Sword
// countdown labels, the power strike's effect, a power effect's kill zone and the air-strike
// craft.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemy_fixture.h"
#include "engine/audio/audio_clip_library.h"
#include "engine/audio/audio_source.h"
#include "engine/content/assets.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_effect.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/level/DemoScript.h"
#include "game/level/ExtraPowerController.h"
#include "game/level/FireBaseScript.h"
#include "game/level/ParticalCOntroller.h"
#include "game/level/TimeControllerSwordAttack.h"
#include "game/level/air_strike_caller.h"
#include "game/level/air_strike_movement.h"
#include "game/level/time_controller_for_freez.h"
#include "game/model/UnitState.h"
#include "game/model/game_data.h"
#include "game/player/UIButton.h"
#include "tests/game/unit_fixture.h"
#include "tests/test_support.h"

namespace enemytest {
namespace {

using gametest::DeathCounter;

// Exercises the timers and effects behind the special powers in a small scene built by hand, with
// one camera and the player from the base fixture. Each test makes its own objects, runs game
// time, and reads labels, enabled flags, positions or deaths on either side of an expected change.
// Prefabs named by a test come from the fixtures folder, which SetUp selects after registering the
// test types. Objects that remove themselves are watched through a Ref, which tests false once
// they are gone.
class PowersTest : public EnemyFixture {
  protected:
    void SetUp() override {
        EnemyFixture::SetUp();
        gametest::registerTestTypes();
        qv::Assets::of(rt).setContentDir(qvtest::sourcePath("tests/game/fixtures"));
        // Looks along +z at the stage from x = -12 to x = 12 or so.
        qv::GameObject* eye = rt.createObject("Camera");
        // The camera is left without the MainCamera tag; the test that needs a main camera adds
        // it.
        eye->transform()->setPosition({0, 1.5f, -12});
        eye->addComponent<qv::Camera>();
    }

    // The big-punch button: its label, its fill and the button it locks.
    game::ExtraPowerController* bigPunchButton(float timeToWait = 10) {
        // Each call makes a separate button and points buttonInput and joystick at the new one;
        // earlier buttons stay in the scene.
        qv::GameObject* button = rt.createObject("BigPunch");
        buttonInput = button->addComponent<game::UIButton>();
        buttonInput->actionDown = "BigPunch";
        auto* power = button->addComponent<game::ExtraPowerController>();
        power->TimeToWait = timeToWait;
        power->_TextSec = rt.createObject("Label", button->transform())->addComponent<qv::Text>();
        power->FillImage = rt.createObject("Fill", button->transform())->addComponent<qv::Image>();
        joystick = rt.createObject("Joystick");
        power->JoyStickPanel = joystick;
        // This frame starts the controller only after its wait, label, fill and joystick panel
        // have been assigned.
        rt.tick();
        return power;
    }

    game::UIButton* buttonInput = nullptr;
    qv::GameObject* joystick = nullptr;
};

std::string label(const game::ExtraPowerController* power) {
    return power->_TextSec->text;
}

TEST_F(PowersTest, TheBigPunchLabelCountsTheCoolDownAndTheButtonIsLockedMeanwhile) {
    game::ExtraPowerController* power = bigPunchButton();
    EXPECT_EQ(label(power), "Throw");
    power->StartPower();
    EXPECT_FALSE(buttonInput->enabled()) << "a second press within the cool-down is impossible";
    EXPECT_FLOAT_EQ(power->FillImage->fillAmount(), 0);
    std::vector<std::string> shown;
    // 11 seconds of frames, one more than the wait, so the change back to Throw is seen too.
    for (int frame = 0; frame < 11 * 60; ++frame) {
        rt.tick();
        // Keeps a text only when it differs from the last one, which turns 660 frames into the
        // order in which the labels appeared.
        if (shown.empty() || shown.back() != label(power)) shown.push_back(label(power));
        if (label(power) != "Throw") {
            EXPECT_FALSE(buttonInput->enabled()) << label(power);
        }
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
                                               "Throw"}));
    EXPECT_TRUE(buttonInput->enabled());
    EXPECT_FLOAT_EQ(power->FillImage->fillAmount(), 1);
}

TEST_F(PowersTest, TheJoystickComesBackWhenTheBigPunchEndsAlsoWhenItIsCutShort) {
    auto* state = player->addComponent<game::UnitState>();
    game::ExtraPowerController* power = bigPunchButton();
    for (game::UNITSTATE after : {game::UNITSTATE::IDLE, game::UNITSTATE::HIT}) {
        state->SetState(game::UNITSTATE::BigPunch);
        power->StartPower();
        rt.run(30);
        EXPECT_FALSE(joystick->activeSelf()) << "hidden while the punch lasts";
        // Leaving the BigPunch state is what brings the joystick back, whichever state follows.
        // The cool-down cannot be the cause, as it is only half a second old.
        state->SetState(after);
        rt.tick();
        EXPECT_TRUE(joystick->activeSelf());
        // Lets the rest of the ten-second cool-down pass, so the second round starts with a ready
        // button.
        rt.run(10 * 60);
    }
}

TEST_F(PowersTest, TheFillIsFullAfterTenSecondsWhateverTheWait) {
    struct Case {
        float timeToWait;
        bool readyAtTen;
    };
    // Fill and lock run on different clocks. At about 10 s the waits of 5 and 10 are over and
    // those of 15 and 30 are not, yet the fill is full in all four cases.
    for (const Case c : {Case{10, true}, Case{15, false}, Case{5, true}, Case{30, false}}) {
        game::ExtraPowerController* power = bigPunchButton(c.timeToWait);
        power->StartPower();
        // 299 frames are 4.98 s, so the fill stands near 0.498 even where the wait is 5 or 30.
        rt.run(5 * 60 - 1);
        EXPECT_NEAR(power->FillImage->fillAmount(), 0.5f, 0.01f) << c.timeToWait;
        // Brings the total to 601 frames, a little over ten seconds, so small errors in summed
        // frame times can't leave the fill short.
        rt.run(5 * 60 + 2);
        EXPECT_FLOAT_EQ(power->FillImage->fillAmount(), 1) << c.timeToWait;
        EXPECT_EQ(label(power) == "Throw", c.readyAtTen) << c.timeToWait << ": " << label(power);
        EXPECT_EQ(buttonInput->enabled(), c.readyAtTen) << c.timeToWait;
    }
}

TEST_F(PowersTest, TheCountdownLabelsShowTheRoundedSecondsLeftThenClear) {
    struct Case {
        bool sword;
        int seconds;
    };
    for (const Case c : {Case{true, 12}, Case{false, 7}}) {
        qv::GameObject* go = rt.createObject(c.sword ? "Sword" : "Hurricane");
        // The two arms make different types, so one is cast to the shared base to give the
        // conditional a common type.
        game::countdown_label* countdown =
            c.sword ? static_cast<game::countdown_label*>(
                          go->addComponent<game::TimeControllerSwordAttack>())
                    : go->addComponent<game::time_controller_for_freez>();
        countdown->Hurricane_Time = go->addComponent<qv::Text>();
        countdown->Hurricane_Time->text = "placeholder";
        rt.tick();
        EXPECT_EQ(countdown->Hurricane_Time->text, "") << "cleared when it starts";
        countdown->Start_Work();
        std::vector<std::string> shown;
        float zeroFor = 0;
        // One second longer than the countdown, so the cleared label after 0 is recorded as well.
        for (int frame = 0; frame < (c.seconds + 1) * 60; ++frame) {
            rt.tick();
            const std::string& now = countdown->Hurricane_Time->text;
            // Adds up frame time while 0 is shown. Rounding to the nearest second gives 0 once
            // less than 0.5 s is left, hence the half second expected below.
            if (now == "0") zeroFor += 1.0f / 60;
            if (shown.empty() || shown.back() != now) shown.push_back(now);
        }
        std::vector<std::string> expected;
        // Counts down to and including 0: for 7 seconds that is eight numbers, followed by the
        // empty text.
        for (int s = c.seconds; s >= 0; --s)
            expected.push_back(std::to_string(s));
        expected.push_back("");
        EXPECT_EQ(shown, expected) << go->name;
        EXPECT_NEAR(zeroFor, 0.5f, 0.02f) << go->name << ": 0 shows for the last half second";
        EXPECT_FALSE(countdown->do_it);
    }
}

TEST_F(PowersTest, ACountdownStandsStillWhilePausedAndARestartCountsAfresh) {
    qv::GameObject* go = rt.createObject("Sword");
    auto* countdown = go->addComponent<game::TimeControllerSwordAttack>();
    countdown->Hurricane_Time = go->addComponent<qv::Text>();
    rt.tick();
    countdown->Start_Work();
    // 12 - 5 leaves 7 seconds on the label.
    runFor(5);
    EXPECT_EQ(countdown->Hurricane_Time->text, "7");
    rt.setTimeScale(0);
    // Two seconds' worth of frames; if they counted, the label would fall to 5.
    rt.run(120);
    EXPECT_EQ(countdown->Hurricane_Time->text, "7") << "game time stands still";
    rt.setTimeScale(1);
    // Restarted with 7 seconds still to go, so the old remainder has to be dropped for the label
    // to read 12.
    countdown->Start_Work();
    rt.tick();
    EXPECT_EQ(countdown->Hurricane_Time->text, "12");
}

// An effect built as the power strike's template is: a runner, a sound, particles.
game::FireBaseScript* strikeEffect(qv::Runtime& rt, qv::Vec3 at, float duration) {
    // Stays dormant until the end, so the sound, the sparks, Duration and StopTime are all in
    // place when the runner wakes.
    qv::GameObject* go = rt.createDormant("Strike");
    go->transform()->setPosition(at);
    qv::AudioClipLibrary::instance().add({"strike", 1.5f, "strike.wav"});
    auto* sound = go->addComponent<qv::AudioSource>();
    sound->clip = {"strike"};
    // Neither the sound nor the sparks start on their own, so if they play, the runner started
    // them.
    sound->playOnAwake = false;
    qv::GameObject* sparks = rt.createObject("Sparks", go->transform());
    sparks->addComponent<qv::ParticleEffect>()->playOnAwake = false;
    auto* runner = go->addComponent<game::FireBaseScript>();
    runner->Duration = duration;
    runner->StopTime = 1;
    rt.wake(*go);
    return runner;
}

TEST_F(PowersTest, ThePowerStrikeEndsWithEveryEnemyDeadWhereverItStands) {
    // Two of the four, at x = -60 and x = 400, are far outside the camera's view of about -12 to
    // 12, so the strike can't depend on who is on screen.
    std::vector<game::EnemyAI*> enemies = {standingDrawnEnemy(-2), standingDrawnEnemy(8, 1.5f),
                                           standingDrawnEnemy(-60, -2, 2000000),
                                           standingDrawnEnemy(400)};
    enemies[1]->enableAI = true;  // one of them busy fighting
    game::FireBaseScript* runner = strikeEffect(rt, {-5, 0, 0}, 2);
    // Follows the effect through its own destruction, after which the plain runner pointer must
    // not be used.
    qv::Ref<qv::GameObject> effect(runner->gameObject());
    rt.tick();
    auto* sound = effect->getComponent<qv::AudioSource>();
    auto* sparks = effect->getComponentInChildren<qv::ParticleEffect>();
    EXPECT_TRUE(sound->isPlaying());
    EXPECT_TRUE(sparks->isPlaying());
    // Stops just short of the 2 s Duration; the 0.2 s further down crosses it.
    runFor(1.9f);
    for (const game::EnemyAI* e : enemies)
        EXPECT_FALSE(e->isDead) << "not before the effect ends";
    runFor(0.2f);
    for (const game::EnemyAI* e : enemies) {
        EXPECT_TRUE(e->isDead) << e->transform()->position().x;
        EXPECT_EQ(e->getComponent<game::HealthSystem>()->CurrentHp, 0);
    }
    EXPECT_TRUE(runner->Stopping);
    EXPECT_FALSE(sparks->isPlaying());
    // Removal is due at 2 + 1 + 2 = 5 s. This wait reaches about 4.8 s and the next one about 5.2
    // s.
    runFor(2.7f);
    EXPECT_TRUE(effect) << "gone StopTime + 2 s after the end";
    runFor(0.4f);
    EXPECT_FALSE(effect);
}

TEST_F(PowersTest, ThePowerStrikeLandsFiveUnitsFromTheFighterTowardMinusX) {
    player->transform()->setPosition({3, 0, 1});
    qv::GameObject* hud = rt.createObject("intant_power_go");
    auto* spawner = hud->addComponent<game::DemoScript>();
    spawner->Fire_Prefab = {"StrikeTest"};
    // Reached by method name here and called directly further down; each way leaves its effect in
    // currentPrefabObject.
    hud->sendMessage("StartCurrent");
    qv::GameObject* effect = spawner->currentPrefabObject.get();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(spawner->currentPrefabScript.get(), effect->getComponent<game::FireBaseScript>());
    // 3 - 5 = -2 on x, while y and z are the fighter's own.
    EXPECT_EQ(effect->transform()->position(), (qv::Vec3{-2, 0, 1}));
    EXPECT_EQ(effect->transform()->rotation(), qv::Quat::identity());
    // Without a fighter, at the main camera.
    player->setActive(false);
    qv::GameObject* eye = rt.find("Camera");
    eye->tag = "MainCamera";
    spawner->StartCurrent();
    EXPECT_EQ(spawner->currentPrefabObject->transform()->position(), eye->transform()->position());
}

TEST_F(PowersTest, TheKillZoneSparesTheDeadAndTheOffScreen) {
    qv::GameObject* zone = rt.createObject("Zone");
    zone->transform()->setPosition({0, 1, 0});
    auto* trigger = zone->addComponent<qv::SphereCollider>();
    trigger->isTrigger = true;
    // Wide enough to take in the enemy at x = -40 as well, so being off screen is the only thing
    // that can spare it.
    trigger->radius = 50;
    zone->addComponent<game::ParticalCOntroller>();
    game::EnemyAI* onScreen = standingDrawnEnemy(2);
    game::EnemyAI* offScreen = standingDrawnEnemy(-40);
    game::EnemyAI* dead = standingDrawnEnemy(-3);
    // Marked dead without going through damage, so the counter added next has no earlier death to
    // count.
    dead->isDead = true;
    auto* deaths = dead->gameObject()->addComponent<DeathCounter>();
    rt.run(3);
    EXPECT_TRUE(onScreen->isDead);
    EXPECT_FALSE(offScreen->isDead);
    // Confirms the premise: this enemy really is out of the camera's view, not just out of the
    // zone's reach.
    EXPECT_FALSE(offScreen->mesh->isVisible());
    EXPECT_EQ(deaths->deaths, 0) << "a dead enemy is not killed again";
}

TEST_F(PowersTest, TheAirStrikeCraftFliesOverTheFighterAndIsGoneAfterEightSeconds) {
    player->transform()->setPosition({4, 0, 0});
    qv::GameObject* craft = rt.createObject("Craft");
    auto* flight = craft->addComponent<game::air_strike_movement>();
    qv::Ref<qv::GameObject> alive(craft);
    rt.tick();
    // The craft takes x from the fighter and has 200 units to cover, from z = -50 to z = 150.
    EXPECT_EQ(craft->transform()->position(), (qv::Vec3{4, 0, -50}));
    EXPECT_EQ(flight->final_pos, (qv::Vec3{4, 0, 150}));
    runFor(1.4f);
    EXPECT_FALSE(flight->can_move) << "it waits a moment first";
    EXPECT_EQ(craft->transform()->position(), (qv::Vec3{4, 0, -50}));
    runFor(0.2f);
    EXPECT_TRUE(flight->can_move);
    EXPECT_TRUE(flight->call_destruction);
    const float z = craft->transform()->position().z;
    EXPECT_GT(z, -50);
    runFor(0.5f);
    // 0.5 s at 120 units a second is 60; the tolerance of 2.5 covers one frame's travel of 2
    // units.
    EXPECT_NEAR(craft->transform()->position().z - z, 60, 2.5f) << "120 units a second";
    // The whole flight takes about 1.67 s, so three more seconds run well past arrival and would
    // expose an overshoot.
    runFor(3);
    EXPECT_EQ(craft->transform()->position(), flight->final_pos) << "no overshoot";
    // Reaches about 7.9 s since the craft was made; the last 0.2 s passes the eight-second mark.
    runFor(2.8f);
    EXPECT_TRUE(alive);
    runFor(0.2f);
    EXPECT_FALSE(alive);
}

TEST_F(PowersTest, WithoutAFighterTheCraftStaysPutAndGoesAfterEightSeconds) {
    player->setActive(false);
    qv::GameObject* craft = rt.createObject("Craft");
    craft->transform()->setPosition({1, 2, 3});
    auto* flight = craft->addComponent<game::air_strike_movement>();
    qv::Ref<qv::GameObject> alive(craft);
    // Removal doesn't wait for a flight: can_move is still false here, and the craft goes on time
    // all the same.
    runFor(7.9f);
    EXPECT_FALSE(flight->can_move);
    EXPECT_EQ(craft->transform()->position(), (qv::Vec3{1, 2, 3}));
    runFor(0.2f);
    EXPECT_FALSE(alive);
}

TEST_F(PowersTest, TheLevelEventCallsTheCraftInOnlyInItsLevels) {
    // Level 2 has to come first: a craft called in for level 3 could still be found in a round
    // after it.
    for (int level : {2, 3}) {
        // Set before the caller is created, so the caller sees this round's level from its first
        // moment.
        game::game_data::Instance().level_no = level;
        auto* caller = rt.createObject("AirSupport")->addComponent<game::air_strike_caller>();
        caller->craft = {"CraftTest"};
        caller->levels = {3, 7};
        caller->delay = 2;
        // 1.9 s falls short of the 2 s delay, and the 0.2 s after it passes the delay.
        runFor(1.9f);
        EXPECT_EQ(rt.findObjectOfType<game::air_strike_movement>(), nullptr) << level;
        runFor(0.2f);
        EXPECT_EQ(rt.findObjectOfType<game::air_strike_movement>() != nullptr, level == 3) << level;
    }
}

}  // namespace
}  // namespace enemytest
