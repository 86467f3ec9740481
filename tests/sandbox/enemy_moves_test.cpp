// The fighter's moves on a particular enemy over the sandbox's real content: the grab and its
// combo, the let-go after 2 s of real time, the magic kick, the one-button attack's choice, the
// power strike and an enemy sliding past a cornered fighter.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/services/prefs.h"
#include "game/level/IngameGui.h"
#include "game/model/DamageObject.h"
#include "game/model/UnitState.h"
#include "game/player/PlayerCombat.h"
#include "game/player/UIJoystick.h"
#include "game/units/EnemyAI.h"
#include "game/units/HealthSystem.h"
#include "sandbox_fixture.h"

namespace {

using game::DIRECTION;
using game::UNITSTATE;

// Fixture shared by the tests below. They judge a hold by three outward signs: the enemy's
// enableAI is off, the stick's Stop_JoyStick_During_Grab is set, and the fighter's Can_Get_Hit is
// off while the enemy is held.
class EnemyMovesTest : public SandboxTest {
  protected:
    UNITSTATE playerState() { return player()->getComponent<game::UnitState>()->currentState; }
    game::UIJoystick* joystick() {
        return object("FightControls/JoystickZone/Joystick")->getComponent<game::UIJoystick>();
    }
    // Read afresh on each call, in world space, so a held enemy is compared with where the point
    // is at that moment and not where it was when the grab began.
    qv::Vec3 grabPoint() { return object("Player/GrabPoint")->transform()->position(); }
    // The fighter at the origin facing Right (toward -x) and a brawler just in front.
    game::EnemyAI* enemyInReach() {
        frames(2);
        game::EnemyAI* enemy = spawnEnemy("EnemyBrawler", -0.9f);
        // Spawned enemies start with their decisions off, which is also how a held enemy looks.
        // Switching them on first makes a later enableAI == false proof that the grab took hold.
        enemy->enableAI = true;
        return enemy;
    }
    // A blow from `from` on the fighter.
    void strikePlayer(qv::GameObject* from) {
        auto blow = std::make_shared<game::DamageObject>(10, from);
        combat()->Hit(blow);
    }
    // The tests step 60 frames to a second, so 1.7 s becomes 102 frames. The count does not depend
    // on the time scale, which is what makes these seconds real ones even in slow motion. A
    // fraction of a frame is cut off.
    void waitRealSeconds(float seconds) { frames(static_cast<int>(seconds * 60)); }
    // The fighter, lying where it is, knocked down by `from`: it is up again 5 s later.
    void knockDownAndGetUp(qv::GameObject* from) {
        auto blow = std::make_shared<game::DamageObject>(5, from);
        blow->knockDown = true;
        // An immunity left over from an earlier move would swallow the blow, so it is lifted by
        // hand before the hit.
        combat()->Can_Get_Hit = true;
        combat()->Hit(blow);
        // A failed ASSERT leaves only this helper, not the test that called it. A caller with more
        // steps to run has to look at HasFatalFailure() afterwards.
        ASSERT_EQ(playerState(), UNITSTATE::KNOCKDOWN);
        frames(5 * 60);
        EXPECT_EQ(playerState(), UNITSTATE::IDLE) << "up again, wherever it lay";
    }
};

// The whole combo runs on frame counts: 12 for the grab, 20 for the blow that must not land, then
// 30 after each of two presses. The third press thus comes about 92 frames, or 1.5 s, after the
// grab, still short of the 2 s let-go.
TEST_F(EnemyMovesTest, AGrabHoldsTheEnemyAndThreeMorePressesEndInTheThrow) {
    game::EnemyAI* enemy = enemyInReach();
    auto* health = player()->getComponent<game::HealthSystem>();
    press("GRABCOMBO");
    EXPECT_FALSE(combat()->Can_Get_Hit) << "immune from the press";
    EXPECT_TRUE(joystick()->Stop_JoyStick_During_Grab);
    frames(12);  // the grab's hit test
    EXPECT_FALSE(enemy->enableAI);
    EXPECT_NEAR(enemy->transform()->position().x, grabPoint().x, 0.05f);
    EXPECT_NEAR(enemy->transform()->position().z, grabPoint().z, 0.05f);

    // Taken once the hold is on, so the 10-point blow struck below would show at once if the
    // immunity had a gap.
    const int hp = health->CurrentHp;
    frames(20);
    strikePlayer(enemy->gameObject());
    EXPECT_EQ(health->CurrentHp, hp) << "nothing lands while holding";

    // The enemy's health is noted before the combo's blows, so the drop checked at the end covers
    // the two holding blows and the throw together.
    const int enemyHp = enemy->getComponent<game::HealthSystem>()->CurrentHp;
    for (int blow = 0; blow < 2; ++blow) {
        press("GRABCOMBO");
        frames(30);
        EXPECT_NEAR(enemy->transform()->position().x, grabPoint().x, 0.1f) << "still held";
    }
    press("GRABCOMBO");
    frames(30);
    ASSERT_TRUE(combat()->lastAttack);
    EXPECT_EQ(combat()->lastAttack->animTrigger, "GRABCOMBOHIT3KNOCK");
    EXPECT_TRUE(combat()->Can_Get_Hit) << "the throw lets the player be hit again";
    frames(20);
    EXPECT_LT(enemy->getComponent<game::HealthSystem>()->CurrentHp, enemyHp);
    // Fifty frames after the third press the enemy may still be falling or may already lie on the
    // ground. Either state shows that the throw worked.
    EXPECT_TRUE(enemy->enemyState == UNITSTATE::KNOCKDOWN ||
                enemy->enemyState == UNITSTATE::KNOCKDOWNGROUNDED)
        << static_cast<int>(enemy->enemyState);
    // The throw must also end the hold: the enemy decides for itself again, yet may not be grabbed
    // at once while it is down.
    EXPECT_TRUE(enemy->enableAI);
    EXPECT_FALSE(enemy->Allowed_Grab);
}

class GrabTimeOutTest : public EnemyMovesTest, public ::testing::WithParamInterface<float> {};

// The hold is checked on both sides of the limit: 12 + 102 frames is 1.9 s after the press and 30
// more make 2.4 s. At a time scale of 0.2 only about half a second of game time has passed by
// then, so a let-go counted in scaled time would fail here.
TEST_P(GrabTimeOutTest, AGrabNotGoneOnWithinTwoRealSecondsLetsGo) {
    game::EnemyAI* enemy = enemyInReach();
    press("GRABCOMBO");
    frames(12);
    ASSERT_FALSE(enemy->enableAI);
    rt.setTimeScale(GetParam());
    waitRealSeconds(1.7f);
    EXPECT_FALSE(enemy->enableAI) << "still held short of 2 s";
    EXPECT_TRUE(joystick()->Stop_JoyStick_During_Grab);
    EXPECT_FALSE(combat()->Can_Get_Hit);
    waitRealSeconds(0.5f);
    EXPECT_TRUE(enemy->enableAI);
    EXPECT_TRUE(enemy->Allowed_Grab);
    EXPECT_EQ(playerState(), UNITSTATE::IDLE);
    EXPECT_TRUE(combat()->Can_Get_Hit);
    EXPECT_FALSE(joystick()->Stop_JoyStick_During_Grab);
}

INSTANTIATE_TEST_SUITE_P(Sandbox, GrabTimeOutTest, ::testing::Values(1.0f, 0.2f),
                         [](const ::testing::TestParamInfo<float>& info) {
                             // A test name may hold only letters, digits and underscores, so the
                             // value 0.2 with its dot cannot serve as one and each speed gets a
                             // word.
                             return info.param == 1.0f ? "NormalSpeed" : "SlowMotion";
                         });

// Any other blow ends a hold that has stood past its step: else the stick stayed dead while
// the blows kept landing, and a fighter facing away from the rest could never turn again.
class BlowAfterTheHoldTest : public EnemyMovesTest,
                             public ::testing::WithParamInterface<const char*> {};

// The 40 frames matter: the grab's step is over and the fighter is back in IDLE, but the hold
// still stands. That is the state in which a different blow can start while the stick is locked.
TEST_P(BlowAfterTheHoldTest, LetsGoOfTheEnemyAndFreesTheStick) {
    game::EnemyAI* enemy = enemyInReach();
    press("GRABCOMBO");
    frames(40);  // held, and the grab's own step is over
    ASSERT_FALSE(enemy->enableAI);
    ASSERT_TRUE(joystick()->Stop_JoyStick_During_Grab);
    ASSERT_EQ(playerState(), UNITSTATE::IDLE);
    press(GetParam());
    frames(3);
    // rfind with position 0 tests for a prefix: a trigger such as GRABCOMBOGRAB gives 0, and one
    // that does not begin with GRABCOMBO gives npos. Without this check the test could pass on a
    // press that merely went on with the grab combo.
    EXPECT_NE(combat()->lastAttack->animTrigger.rfind("GRABCOMBO", 0), 0u) << "the blow started";
    EXPECT_TRUE(enemy->enableAI);
    EXPECT_FALSE(joystick()->Stop_JoyStick_During_Grab);
    // Three more seconds go beyond the first grab's own 2 s wait, so nothing left over from it may
    // lock the stick again.
    frames(180);
    EXPECT_FALSE(joystick()->Stop_JoyStick_During_Grab);
}

INSTANTIATE_TEST_SUITE_P(Sandbox, BlowAfterTheHoldTest,
                         ::testing::Values("Punch", "Kick", "NewKick", "NewKick1", "BigPunch"));

// Each grab starts a 2 s wait, and the first one's is still running when the second grab begins.
// The wait of a hold already ended must not end the later one.
TEST_F(EnemyMovesTest, AGrabTakenAgainIsNotLetGoByTheEarlierGrabsWait) {
    game::EnemyAI* enemy = enemyInReach();
    press("GRABCOMBO");
    frames(30);
    ASSERT_FALSE(enemy->enableAI);
    press("Jump");  // lets go
    ASSERT_TRUE(enemy->enableAI);
    // Past the combo's window the same grab starts again, just before the first one's 2 s.
    waitRealSeconds(1.45f);
    // By now about 117 frames, or 1.95 s, have passed since the first press. The first wait would
    // therefore run out within a few frames of the second grab.
    ASSERT_EQ(playerState(), UNITSTATE::IDLE);
    // The freed enemy has had its decisions on for 1.45 s and may have moved, so it is put back
    // within reach.
    enemy->transform()->setPosition({-0.9f, 0, 0});
    press("GRABCOMBO");
    // The press has to open a new grab and not count as the next step of the old combo, or there
    // would be no second wait to test.
    ASSERT_EQ(combat()->lastAttack->animTrigger, "GRABCOMBOGRAB");
    frames(12);
    ASSERT_FALSE(enemy->enableAI) << "held again";
    // This brings the second hold to 72 frames, or 1.2 s, and the first grab to more than 3 s ago.
    // The last wait takes the second hold to 2.4 s, past its own limit.
    waitRealSeconds(1.0f);
    EXPECT_FALSE(enemy->enableAI) << "held for its own 2 s";
    EXPECT_TRUE(joystick()->Stop_JoyStick_During_Grab);
    waitRealSeconds(1.2f);
    EXPECT_TRUE(enemy->enableAI);
    EXPECT_FALSE(joystick()->Stop_JoyStick_During_Grab);
}

TEST_F(EnemyMovesTest, AKnockDownThatComesToRestOnAnEnemysHeadStillEnds) {
    game::EnemyAI* below = spawnEnemy("EnemyHeavy", -3);  // decisions off: it stands
    player()->transform()->setPosition({-3, 2.1f, 0});
    frames(60);
    // Guards the set-up: had the fighter slid off to the floor, the rest would only test an
    // ordinary knock-down.
    ASSERT_GT(player()->transform()->position().y, 1.5f) << "lying on the head";
    knockDownAndGetUp(below->gameObject());
}

// Knocked down while lying on a crate (or thrown onto one and held there by it), a unit rises
// no more from the start: its fall is over at once, and it gets up.
TEST_F(EnemyMovesTest, AKnockDownOnACrateTopStillEnds) {
    qv::GameObject* crate =
        qv::Assets::of(rt).instantiate("Crate", {-3, 0, 0}, qv::Quat::identity());
    ASSERT_NE(crate, nullptr);
    // The striker stands to the side at -6, clear of the crate, and takes the fighter's place on
    // it in the second half.
    game::EnemyAI* other = spawnEnemy("EnemyBrawler", -6);
    player()->transform()->setPosition({-3, 1.2f, 0});
    frames(60);
    ASSERT_GT(player()->transform()->position().y, 0.8f) << "the fighter lies on the crate";
    knockDownAndGetUp(other->gameObject());
    // Stops here if the fighter was never knocked down, since the enemy's half would then run on
    // from a broken state.
    if (HasFatalFailure()) return;

    // The fighter leaves first, so that the enemy set down at the same spot rests on the crate and
    // not on the fighter.
    player()->transform()->setPosition({4, 0, 0});
    other->transform()->setPosition({-3, 1.2f, 0});
    frames(60);
    ASSERT_GT(other->transform()->position().y, 0.8f) << "the enemy lies on the crate";
    auto kick = std::make_shared<game::DamageObject>(1, player());
    kick->knockDown = true;
    other->Hit(kick);
    ASSERT_EQ(other->enemyState, UNITSTATE::KNOCKDOWN);
    frames(5 * 60);
    // Only the end of the fall is claimed. Which state comes next is left open.
    EXPECT_NE(other->enemyState, UNITSTATE::KNOCKDOWN) << "the enemy's fall is over";
}

// Jump and Defend both let go of a stalled grab.
class LetGoTest : public EnemyMovesTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(LetGoTest, LettingGoTouchesOnlyEnemiesWhoseDecisionsAreOff) {
    game::EnemyAI* held = enemyInReach();
    // It stands behind the fighter, who faces -x, so the grab cannot catch it. Being down with its
    // decisions on, it would show a change to IDLE if letting go reset every enemy.
    game::EnemyAI* lying = spawnEnemy("EnemyKicker", 3);
    lying->enableAI = true;
    lying->enemyState = UNITSTATE::KNOCKDOWNGROUNDED;
    press("GRABCOMBO");
    frames(12);
    ASSERT_FALSE(held->enableAI);
    // No frames are stepped between this press and the checks, because the let-go has to take
    // effect with the press itself.
    press(GetParam());
    EXPECT_TRUE(held->enableAI);
    EXPECT_EQ(held->enemyState, UNITSTATE::IDLE);
    EXPECT_EQ(lying->enemyState, UNITSTATE::KNOCKDOWNGROUNDED) << "not reset";
}

INSTANTIATE_TEST_SUITE_P(Sandbox, LetGoTest, ::testing::Values("Jump", "Defend"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

// Ways a grab's hold can end without the fighter letting go: once nothing is held any more the
// fighter walks again and can be hit again, before the 2 s let-go would have come.
struct CutShort {
    const char* name;
    // The class is only named here, because it is defined further down and itself takes CutShort
    // as its parameter.
    void (*cut)(class GrabCutShortTest&, game::EnemyAI& held);
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CutShort. Without it a failing case would be printed as raw bytes.
void PrintTo(const CutShort& c, std::ostream* os) {
    *os << c.name;
}

// Makes spawnEnemy public, since the cut functions are free functions and could not call a
// protected member of the fixture.
class GrabCutShortTest : public EnemyMovesTest, public ::testing::WithParamInterface<CutShort> {
  public:
    using EnemyMovesTest::spawnEnemy;
};

// Takes exactly the health that is left, so the enemy dies without any blow from the fighter. The
// test reads nothing from the held enemy after the cut.
void killHeld(GrabCutShortTest&, game::EnemyAI& held) {
    auto* health = held.getComponent<game::HealthSystem>();
    health->SubstractHealth(health->CurrentHp);
}

// One point of damage with knockDown set, dealt in another enemy's name: the hold breaks because
// of the fall and not through a death or a move of the fighter's.
void knockHeldAway(GrabCutShortTest& t, game::EnemyAI& held) {
    game::EnemyAI* other = t.spawnEnemy("EnemyKicker", -3);
    auto blow = std::make_shared<game::DamageObject>(1, other->gameObject());
    blow->knockDown = true;
    held.Hit(blow);
    // Gone again before it could fight the fighter.
    other->gameObject()->setActive(false);
}

TEST_P(GrabCutShortTest, TheStickWorksAgainOnceNothingIsHeld) {
    game::EnemyAI* held = enemyInReach();
    press("GRABCOMBO");
    frames(40);  // past the step's end: the fighter stands holding the enemy
    ASSERT_FALSE(held->enableAI);
    ASSERT_TRUE(joystick()->Stop_JoyStick_During_Grab);
    ASSERT_EQ(playerState(), UNITSTATE::IDLE);

    GetParam().cut(*this, *held);
    // With the 40 frames before the cut this makes 95, short of the 120 at which the 2 s let-go
    // would free the stick anyway and hide a missing release.
    frames(55);  // 1.6 s after the grab
    EXPECT_FALSE(joystick()->Stop_JoyStick_During_Grab);
    EXPECT_TRUE(combat()->Can_Get_Hit);

    frames(30);  // out of the blow's slow motion
    const float x = player()->transform()->position().x;
    stick(1, 0);
    frames(20);
    EXPECT_GT(std::fabs(player()->transform()->position().x - x), 0.3f) << "walks";
}

INSTANTIATE_TEST_SUITE_P(
    Sandbox, GrabCutShortTest,
    ::testing::Values(CutShort{"TheHeldEnemyKilledBySomethingElse", killHeld},
                      CutShort{"TheHeldEnemyKnockedAwayBySomeoneElse", knockHeldAway}),
    [](const ::testing::TestParamInfo<CutShort>& info) { return std::string(info.param.name); });

TEST_F(EnemyMovesTest, TheGrabButtonPullsTheEnemyInWithoutHurtingIt) {
    game::EnemyAI* enemy = enemyInReach();
    auto* health = enemy->getComponent<game::HealthSystem>();
    const int hp = health->CurrentHp;
    // Spelled differently from GRABCOMBO above and a separate action: it has its own state and its
    // own animation trigger.
    press("GrabCombo");
    EXPECT_EQ(playerState(), UNITSTATE::GrabCombo);
    ASSERT_TRUE(combat()->lastAttack);
    EXPECT_EQ(combat()->lastAttack->animTrigger, "GrabCombo");
    frames(12);  // the grab's hit test
    EXPECT_FALSE(enemy->enableAI);
    EXPECT_NEAR(enemy->transform()->position().x, grabPoint().x, 0.05f);
    EXPECT_EQ(health->CurrentHp, hp) << "the first blow only pulls the enemy in";
}

// The fighter's travel comes from the animation's root motion, so applyRootMotion must be on only
// while the kick lasts. Left on, later animations could move the body too.
TEST_F(EnemyMovesTest, TheMagicKickCarriesTheFighterAndKnocksTheLoneWalkerDown) {
    frames(2);
    game::EnemyAI* enemy = spawnEnemy("EnemyBrawler", -2.1f);
    enemy->enableAI = true;
    enemy->enemyState = UNITSTATE::WALK;
    auto* model = modelOf(player())->gameObject()->getComponent<qv::Animator>();
    press("MAGICKICK");
    EXPECT_EQ(playerState(), UNITSTATE::MAGICKICK);
    EXPECT_TRUE(model->applyRootMotion);
    bool leapt = false;
    bool knockedDown = false;
    float nearest = 0;
    // The leap and the knock-down are passing states, so each frame is looked at and what was seen
    // once is kept. A single look after the 90 frames could miss both.
    for (int i = 0; i < 90; ++i) {
        frames(1);
        nearest = std::min(nearest, player()->transform()->position().x);
        leapt = leapt || player()->transform()->position().x < -0.6f;
        knockedDown = knockedDown || enemy->enemyState == UNITSTATE::KNOCKDOWN;
    }
    EXPECT_TRUE(leapt) << "carried toward -x by the animation, to " << nearest;
    EXPECT_TRUE(knockedDown);
    EXPECT_FALSE(model->applyRootMotion) << "switched off at the end of the kick";
    EXPECT_TRUE(combat()->CanAttack);
    EXPECT_TRUE(combat()->Can_Get_Hit);
    EXPECT_EQ(playerState(), UNITSTATE::IDLE);
}

struct Crowd {
    const char* name;
    int enemies;
    // Given to every enemy of the crowd before each press, not just to a lone one.
    UNITSTATE loneState;
    bool magicKickOffered;
};

class OneButtonTest : public EnemyMovesTest, public ::testing::WithParamInterface<Crowd> {};

// At run-up distance the one-button attack picks a run-up attack; over many seeds the magic
// kick comes up only against a lone walking enemy, and no pick repeats the one before.
TEST_P(OneButtonTest, TheRunUpAttackSuitsTheCrowd) {
    const Crowd c = GetParam();
    frames(2);
    std::vector<game::EnemyAI*> enemies;
    // The first stands at -2.1, at run-up distance, and a second at -6.1, so it adds to the count
    // without coming close.
    for (int i = 0; i < c.enemies; ++i)
        enemies.push_back(spawnEnemy("EnemyBrawler", -2.1f - 4.0f * static_cast<float>(i)));
    std::set<std::string> picked;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        // Fixed seeds make the picks repeatable. Forty seeds with three presses each give 120
        // picks, enough for each attack on offer to turn up.
        rt.random().setSeed(seed);
        std::string previous;
        for (int press3 = 0; press3 < 3; ++press3) {
            // The presses follow one another without the attack being played out, so position,
            // state and CanAttack are put back by hand. Otherwise the busy state left by one press
            // would stop the next.
            player()->transform()->setPosition({0, 0, 0});
            player()->getComponent<game::UnitState>()->SetState(UNITSTATE::IDLE);
            combat()->CanAttack = true;
            for (game::EnemyAI* e : enemies) {
                e->currentDirection = DIRECTION::Left;  // facing the fighter
                e->enemyState = c.loneState;
            }
            press("AllinOne");
            const std::string pick = combat()->LastAttackAction;
            // On a seed's first press the previous pick is empty, so this also demands that some
            // attack was chosen.
            EXPECT_NE(pick, previous) << "seed " << seed;
            EXPECT_FALSE(combat()->CanAttack);
            picked.insert(pick);
            previous = pick;
        }
        // Forgets the last pick, so that the first press of the next seed is free to choose among
        // all the attacks.
        combat()->LastAttackAction.clear();
    }
    EXPECT_EQ(picked.contains("MAGICKICK"), c.magicKickOffered);
    EXPECT_TRUE(picked.contains("runpunch") && picked.contains("runKick1"));
}

INSTANTIATE_TEST_SUITE_P(
    Sandbox, OneButtonTest,
    ::testing::Values(Crowd{"ALoneWalker", 1, UNITSTATE::WALK, true},
                      Crowd{"ALoneEnemyStandingStill", 1, UNITSTATE::IDLE, false},
                      Crowd{"TwoWalkers", 2, UNITSTATE::WALK, false}),
    [](const ::testing::TestParamInfo<Crowd>& info) { return std::string(info.param.name); });

TEST_F(EnemyMovesTest, CloseInTheOneButtonAttackPlaysAPunchOrAnExtraKick) {
    frames(2);
    spawnEnemy("EnemyBrawler", -1.0f);
    std::set<UNITSTATE> states;
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        rt.random().setSeed(seed);
        player()->getComponent<game::UnitState>()->SetState(UNITSTATE::IDLE);
        press("AllinOne");
        states.insert(playerState());
    }
    // Comparing whole sets asks for two things: each of the four states came up at least once in
    // the 30 presses, and no other did.
    EXPECT_EQ(states, (std::set<UNITSTATE>{UNITSTATE::PUNCH, UNITSTATE::NewKick,
                                           UNITSTATE::NewKick1, UNITSTATE::NewKick2}));
    EXPECT_TRUE(combat()->CanAttack) << "close-in attacks keep it";
}

class PowerStrikeTest : public EnemyMovesTest {
  protected:
    void SetUp() override {
        EnemyMovesTest::SetUp();
        // A HUD with its store panel, as the level scene has.
        qv::GameObject* hud = rt.createObject("HUD for the test");
        hud->tag = "ingamegui";
        gui = hud->addComponent<game::IngameGui>();
        store = rt.createObject("Store");
        // Starts closed, so an active store later on can only have been opened by the press.
        store->setActive(false);
        gui->store_panel = store;
    }
    // The number of strikes left lives in the saved preferences. The key has to be spelled exactly
    // as it is here, because the fighter's move takes its strikes from the same entry.
    int strikes() { return qv::Prefs::of(rt).getInt("Intant_Power_Kill"); }

    game::IngameGui* gui = nullptr;
    qv::GameObject* store = nullptr;
};

TEST_F(PowerStrikeTest, WithoutStrikesItOnlyOpensTheStore) {
    frames(2);
    spawnEnemy("EnemyBrawler", -4);
    press("runkick");
    EXPECT_TRUE(store->activeSelf());
    EXPECT_EQ(playerState(), UNITSTATE::IDLE);
    // This flag marks the run to the enemy, so it must stay off even though an enemy is there to
    // run to.
    EXPECT_FALSE(combat()->IS_Allow_Move);
    EXPECT_EQ(strikes(), 0);
}

TEST_F(PowerStrikeTest, WithNoEnemyItIsAPlainRunningKickThatUsesNoStrike) {
    qv::Prefs::of(rt).setInt("Intant_Power_Kill", 2);
    frames(2);
    press("runkick");
    EXPECT_EQ(playerState(), UNITSTATE::ATTACK);
    EXPECT_EQ(combat()->lastAttack, combat()->RunningKick);
    // With nobody to run to the kick goes ahead, but both strikes must still be there.
    EXPECT_EQ(strikes(), 2);
    EXPECT_FALSE(store->activeSelf());
}

TEST_F(PowerStrikeTest, ItRunsToTheEnemyTwoUnitsAFrameAndKicksItDown) {
    qv::Prefs::of(rt).setInt("Intant_Power_Kill", 2);
    frames(2);
    game::EnemyAI* enemy = spawnEnemy("EnemyBrawler", -6);
    enemy->TurnToDir(DIRECTION::Left);  // facing the fighter
    frames(1);
    press("runkick");
    EXPECT_TRUE(combat()->IS_Allow_Move);
    EXPECT_EQ(strikes(), 1);
    EXPECT_FALSE(combat()->Can_Get_Hit);
    EXPECT_TRUE(qv::Camera::main()->getComponent<qv::Animator>()->enabled()) << "the camera's move";
    float x = player()->transform()->position().x;
    int framesRun = 0;
    // The cap of 10 turns a run that never ends into a failed check below instead of an endless
    // loop. With 6 units between them and 2 a frame at most, the run takes about three frames, a
    // little less for the kick's reach.
    while (combat()->IS_Allow_Move && framesRun < 10) {
        frames(1);
        ++framesRun;
        const float nowX = player()->transform()->position().x;
        // The fighter runs toward -x, so the old x minus the new one is the step taken. The small
        // margin allows for float rounding.
        EXPECT_LE(x - nowX, 2.0f + 1e-4f) << "at most 2 units a frame";
        x = nowX;
    }
    EXPECT_FALSE(combat()->IS_Allow_Move);
    EXPECT_GE(framesRun, 2);
    EXPECT_EQ(combat()->lastAttack, combat()->RunningKick);
    bool knockedDown = false;
    for (int i = 0; i < 40; ++i) {
        frames(1);
        knockedDown = knockedDown || enemy->enemyState == UNITSTATE::KNOCKDOWN;
    }
    EXPECT_TRUE(knockedDown);
    EXPECT_TRUE(combat()->Can_Get_Hit) << "the kick's landing hands it back";
    EXPECT_FALSE(joystick()->Stop_JoyStick_During_Grab);
    EXPECT_FALSE(qv::Camera::main()->getComponent<qv::Animator>()->enabled());
    // The strike plays an animation on the camera, which has to end with no offset left, or the
    // view would stay shifted after each strike.
    EXPECT_EQ(qv::Camera::main()->transform()->localPosition(), qv::Vec3{}) << "back in place";
}

// The near enemy starts 1.2 in front and must end more than 1 behind, so it covers over 2 units
// straight through the fighter, who may shift by no more than 0.2.
TEST_F(EnemyMovesTest, ACorneredFighterInHitStunLetsAnAttackerThatMayCrossSlidePast) {
    frames(2);
    game::EnemyAI* near = spawnEnemy("EnemyBrawler", -1.2f);
    game::EnemyAI* far = spawnEnemy("EnemyKicker", -3.5f);
    for (game::EnemyAI* e : {near, far}) {
        e->enableAI = true;
        e->currentDirection = DIRECTION::Left;
    }
    near->Allow_Cross_Wall_Enemy = true;
    frames(1);  // their distances to the fighter
    // Set after the frame that works out the distances and right before the call, so the enemy's
    // own decisions cannot replace the state in between.
    near->enemyState = UNITSTATE::ATTACK;
    player()->getComponent<game::UnitState>()->SetState(UNITSTATE::HIT);
    // Called directly instead of waiting for a real blow, so the outcome depends only on the
    // states set above.
    combat()->Move_Enemy_Both_Sides();
    EXPECT_FALSE(near->enableAI);
    EXPECT_TRUE(combat()->Move_Towards_Back) << "it faces the other way from the fighter";
    frames(90);
    const float behind = near->transform()->position().x - player()->transform()->position().x;
    EXPECT_GT(behind, 1.0f) << "now behind the fighter";
    EXPECT_NEAR(player()->transform()->position().x, 0, 0.2f) << "passed, not shoved along";
    // Its decisions are off while it slides, so they must come back once it is past, or it would
    // stand idle for good.
    EXPECT_TRUE(near->enableAI) << "given its decisions back";
    EXPECT_FALSE(combat()->Move_Towards_Back);
}

}  // namespace
