// The unit animator: animation events reaching the unit's behaviour components, the state exit
// notice, effects, and the player-only events.
#include "engine/anim/animator_system.h"
#include "engine/core/register.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/image.h"
#include "game/level/CamShake.h"
#include "game/level/CutSceneController.h"
#include "game/level/GameManager.h"
#include "game/level/IngameGui.h"
#include "game/model/IDamagable.h"
#include "game/model/TimeToLive.h"
#include "game/model/UnitState.h"
#include "game/player/PlayerCombat.h"
#include "game/player/Projectile.h"
#include "game/player/UIJoystick.h"
#include "game/player/Weapon.h"
#include "game/units/AnimatorScript.h"
#include "game/units/EnemyAI.h"
#include "game/units/UnitAnimator.h"
#include "tests/game/game_fixture.h"

using namespace gametest;
using game::DIRECTION;
using game::UnitAnimator;

namespace {

// Builds a clip event that calls the function `fn` when playback reaches `time` seconds.
qv::AnimationEvent event(float time, std::string fn) {
    qv::AnimationEvent e;
    e.time = time;
    e.functionName = std::move(fn);
    return e;
}

// Builds a trigger parameter; a controller must declare it before a test can set it by name.
qv::AnimatorParameter trigger(std::string name) {
    qv::AnimatorParameter p;
    p.name = std::move(name);
    p.type = qv::AnimatorParameterType::Trigger;
    return p;
}

// Takes blows and counts them.
class BlowCounter : public qv::Behaviour, public game::IDamagable<game::DamageObjectRef> {
  public:
    int blows = 0;
    void Hit(game::DamageObjectRef) override { ++blows; }
    static void describe(qv::TypeBuilder<BlowCounter>& t) { t.base<qv::Behaviour>(); }
};

// The constructor registers three controllers that differ in the clip behind their "Blow" state
// and in whether leaving it sends a notice. Tests pick one by name, build a unit with the helpers
// below, and read the result from its components.
class UnitAnimatorTest : public GameTest {
  protected:
    UnitAnimatorTest() {
        // The fixture is constructed anew for each test, while the type registry is reached
        // through a global call, so the type is added only if it is not known yet.
        if (!qv::types().of<BlowCounter>()) {
            qv::types().addComponent<BlowCounter>("BlowCounter");
        }
        // "Blow" fires a blow's events once; "Swing" fires none. Both return to "Idle", and
        // leaving them may send the exit notice.
        qv::AnimationClip blow;
        blow.name = "Blow";
        blow.length = 0.5f;
        // The events lie at 0.1, 0.2 and 0.3 s, well inside the 0.5 s clip, so one pass through
        // the state meets each of them before it returns to "Idle".
        blow.events = {event(0.1f, "Check4Hit"), event(0.2f, "Allow_Attack"), event(0.3f, "Ready")};
        qv::AnimationClip swing;
        swing.name = "Swing";
        swing.length = 0.5f;
        qv::AnimationClip idle;
        idle.name = "Idle";
        idle.length = 1;
        idle.loop = true;
        auto& anims = qv::AnimatorSystem::of(rt);
        for (const auto& clip : {blow, swing, idle})
            anims.addClip(clip);
        // One controller to build: its name, the clip its "Blow" state plays, and whether that
        // state reports its end.
        struct Variant {
            const char* name;
            const char* clip;
            bool notify;
        };
        for (const Variant& v : {Variant{"Blows", "Blow", false}, Variant{"Silent", "Swing", false},
                                 Variant{"Notifying", "Swing", true}}) {
            qv::AnimatorController c;
            c.name = v.name;
            // "Blow" starts the attack state. No transition here uses "Grabed"; it is declared so
            // that the magic kick test can see it being set.
            c.parameters = {trigger("Blow"), trigger("Grabed")};
            qv::AnimatorState idleState;
            idleState.name = "Idle";
            idleState.clip.name = "Idle";
            qv::AnimatorState blowState;
            blowState.name = "Blow";
            // The state is called "Blow" in each variant, but the clip may be "Swing". That clip
            // has no events, which leaves the exit notice as the one thing that can reach the
            // unit.
            blowState.clip.name = v.clip;
            qv::StateBehaviourEntry notice;
            notice.type = "StateMachineFunctions";
            // Field values are given as text, so the flag is written as "true" or "false".
            notice.fields = {{"NotifyAnimatorOnFinish", v.notify ? "true" : "false"}};
            blowState.behaviours = {notice};
            c.states = {idleState, blowState};
            qv::AnimatorTransition toBlow;
            toBlow.from = "Idle";
            toBlow.to = "Blow";
            // The state is entered when the "Blow" trigger is set; the 0 is a threshold, which a
            // trigger does not need.
            toBlow.conditions = {{"Blow", qv::ConditionMode::If, 0}};
            qv::AnimatorTransition back;
            back.from = "Blow";
            back.to = "Idle";
            // This transition has no condition, so the exit time alone brings the unit back to
            // "Idle" once the clip has played.
            back.hasExitTime = true;
            c.transitions = {toBlow, back};
            anims.addController(c);
        }
    }

    // A unit root (tagged `tag`) with a model child carrying the animator and the wrapper.
    UnitAnimator* makeUnit(const std::string& tag, const std::string& controller = "Blows") {
        root = rt.createDormant("unit");
        root->tag = tag;
        model = rt.createDormant("model", root->transform());
        auto* animator = model->addComponent<qv::Animator>();
        animator->controller.name = controller;
        auto* wrapper = model->addComponent<UnitAnimator>();
        return wrapper;
    }
    // The player's unit: state, combat and the model, awake.
    UnitAnimator* makePlayer(const std::string& controller = "Blows") {
        UnitAnimator* wrapper = makeUnit("Player", controller);
        state = root->addComponent<game::UnitState>();
        combat = root->addComponent<game::PlayerCombat>();
        wakeUnit();
        rt.tick();  // the combat component finds its parts
        return wrapper;
    }
    // An enemy with its AI switched off, facing `facing`.
    game::EnemyAI* makeEnemy(DIRECTION facing) {
        UnitAnimator* wrapper = makeUnit("Enemy");
        wrapper->IsEmeny = true;
        auto* ai = root->addComponent<game::EnemyAI>();
        ai->animator = wrapper;
        ai->enableAI = false;
        wakeUnit();
        ai->currentDirection = facing;
        return ai;
    }
    void wakeUnit() { rt.wake(*root); }

    qv::GameObject* root = nullptr;
    qv::GameObject* model = nullptr;
    game::UnitState* state = nullptr;
    game::PlayerCombat* combat = nullptr;
};

TEST_F(UnitAnimatorTest, WakingTakesTheAnimatorAndTellsPlayerFromEnemy) {
    UnitAnimator* player = makeUnit("Player");
    // Starts with the facing that waking should replace, so the check for Right below cannot pass
    // by default.
    player->currentDirection = DIRECTION::Left;
    wakeUnit();
    EXPECT_TRUE(player->isplayer);
    EXPECT_EQ(player->animator.get(), model->getComponent<qv::Animator>());
    EXPECT_EQ(player->currentDirection, DIRECTION::Right);
    // This replaces `root` and `model`, which is why the player's animator is compared before it.
    UnitAnimator* enemy = makeUnit("Enemy");
    wakeUnit();
    EXPECT_FALSE(enemy->isplayer);
}

TEST_F(UnitAnimatorTest, ClipEventsReachThePlayersCombat) {
    UnitAnimator* wrapper = makePlayer();
    rt.tick();
    state->SetState(game::UNITSTATE::PUNCH);
    // The flags start false and the state is not idle, so each expectation below can be met only
    // by something that happened while the clip played.
    combat->Can_Get_Hit = combat->CanAttack = combat->CanAttackNext = false;
    wrapper->SetAnimatorTrigger("Blow");
    // A frame lasts 1/60 s, so 40 frames are about 0.67 s: enough for the three events and for the
    // 0.5 s clip to end.
    rt.run(40);
    EXPECT_TRUE(combat->Can_Get_Hit) << "a hit test that found nothing frees the player";
    EXPECT_TRUE(combat->CanAttack);
    EXPECT_TRUE(combat->CanAttackNext);
    EXPECT_EQ(state->currentState, game::UNITSTATE::IDLE) << "ready again";
}

TEST_F(UnitAnimatorTest, TheHitTestEventReachesTheEnemyAI) {
    qv::GameObject* target = rt.createObject("target");
    // The target stands 0.7 along +x, the side a unit facing Left strikes, and the attack below
    // reaches the same 0.7.
    target->transform()->setPosition({0.7f, 0, 0});
    target->addComponent<qv::BoxCollider>();
    auto* counter = target->addComponent<BlowCounter>();
    game::EnemyAI* ai = makeEnemy(DIRECTION::Left);
    // The hit test takes its size, distance and height from the last attack, so one has to be set
    // by hand while the AI is off.
    ai->lastAttack = std::make_shared<game::DamageObject>(1, root);
    ai->lastAttack->CollSize = 1;
    ai->lastAttack->collDistance = 0.7f;
    ai->lastAttack->collHeight = 0.5f;
    rt.tick();
    ai->HitLayerMask = 1;  // the target's layer, "Default"
    ai->animator->SetAnimatorTrigger("Blow");
    rt.run(40);
    // Exactly one blow: the event fires once during the clip, and a single hit test strikes the
    // target once.
    EXPECT_EQ(counter->blows, 1);
}

TEST_F(UnitAnimatorTest, LeavingAFlaggedStateMakesTheUnitReady) {
    // Both rounds play "Swing", which has no events. If the state turns idle, the exit notice did
    // it, and without the notice the kick must remain.
    for (bool notify : {false, true}) {
        UnitAnimator* wrapper = makePlayer(notify ? "Notifying" : "Silent");
        rt.tick();
        state->SetState(game::UNITSTATE::KICK);
        wrapper->SetAnimatorTrigger("Blow");
        rt.run(40);
        EXPECT_EQ(state->currentState, notify ? game::UNITSTATE::IDLE : game::UNITSTATE::KICK)
            << "notify " << notify;
    }
}

TEST_F(UnitAnimatorTest, ReadyDuringAGrabComboChangesNothing) {
    UnitAnimator* wrapper = makePlayer();
    // The state is written directly, so Ready() is tested without whatever SetState() might add.
    state->currentState = game::UNITSTATE::GRABCOMBO;
    wrapper->Ready();
    EXPECT_EQ(state->currentState, game::UNITSTATE::GRABCOMBO);
    state->currentState = game::UNITSTATE::PUNCH;
    wrapper->Ready();
    EXPECT_EQ(state->currentState, game::UNITSTATE::IDLE);
}

// The unit has neither a combat component nor an enemy AI. The tag read on waking decides which of
// the two is looked for, and so which line is logged.
TEST_F(UnitAnimatorTest, AHitTestWithoutItsComponentIsReported) {
    struct Case {
        std::string tag, line;
    };
    for (const Case& c : {Case{"Player", "no player combat component found on gameObject 'unit'."},
                          Case{"Enemy", "no enemy AI component found on gameObject 'unit'."}}) {
        qvtest::LogCapture log(/*developmentLines=*/true);
        UnitAnimator* wrapper = makeUnit(c.tag);
        wakeUnit();
        wrapper->Check4Hit();
        EXPECT_TRUE(log.has(c.line)) << c.tag;
    }
}

// The unit stands at (2, 0, 1) and is turned to the left. Each effect keeps the unit's x, gets its
// own height, and must not take over the turn; the block spark also sits one further along z, at 2
// instead of 1.
TEST_F(UnitAnimatorTest, EffectsAppearAboveTheModelUnrotated) {
    UnitAnimator* wrapper = makeUnit("Player");
    wrapper->HitEffect.name = "HitFlash";
    wrapper->DefendEffect.name = "BlockSpark";
    wrapper->DustEffectLand.name = "DustLand";
    wrapper->DustEffectJump.name = "DustJump";
    wakeUnit();
    root->transform()->setPosition({2, 0, 1});
    root->transform()->setRotation(game::facingRotation(DIRECTION::Left));
    struct Case {
        // A pointer to the member function lets one loop run the four effect methods through the
        // same checks.
        void (UnitAnimator::*show)();
        std::string name;
        qv::Vec3 position;
    };
    for (const Case& c : {Case{&UnitAnimator::ShowHitEffect, "HitFlash", {2, 1.6f, 1}},
                          Case{&UnitAnimator::ShowDefendEffect, "BlockSpark", {2, 1.3f, 2}},
                          Case{&UnitAnimator::ShowDustEffectLand, "DustLand", {2, 0.13f, 1}},
                          Case{&UnitAnimator::ShowDustEffectJump, "DustJump", {2, 0.13f, 1}}}) {
        (wrapper->*c.show)();
        // A spawned effect carries the name of its template, so it can be found by that name.
        qv::GameObject* effect = rt.find(c.name);
        ASSERT_NE(effect, nullptr) << c.name;
        EXPECT_NEAR(qv::Vec3::distance(effect->transform()->position(), c.position), 0, 1e-5f)
            << c.name;
        EXPECT_EQ(effect->transform()->rotation(), qv::Quat::identity()) << c.name;
    }
}

TEST_F(UnitAnimatorTest, SwordSlashOnlyWhenNotFacingLeft) {
    UnitAnimator* wrapper = makeUnit("Player");
    qv::GameObject* marker = rt.createDormant("slash marker", model->transform());
    wakeUnit();
    marker->transform()->setPosition({1, 1, 0});
    wrapper->SlashPosition = marker;
    // Waking has set the facing to Right, so the empty template list is the only thing that holds
    // the slash back here.
    wrapper->SpawnSlashOnSword();
    EXPECT_EQ(marker->transform()->childCount(), 0) << "no slash templates";

    wrapper->SlashForSword = {qv::TemplateRef{"SlashA"}, qv::TemplateRef{"SlashB"}};
    wrapper->SetDirection(DIRECTION::Left);
    wrapper->SpawnSlashOnSword();
    EXPECT_EQ(marker->transform()->childCount(), 0) << "facing Left";

    wrapper->SetDirection(DIRECTION::Right);
    wrapper->SpawnSlashOnSword();
    ASSERT_EQ(marker->transform()->childCount(), 1);
    qv::Transform* slash = marker->transform()->getChild(0);
    // Either template may be chosen, so the test accepts both names.
    EXPECT_TRUE(slash->gameObject()->name == "SlashA" || slash->gameObject()->name == "SlashB");
    // The slash is a child of the marker with no offset and a scale of one, so it appears exactly
    // where the marker is.
    EXPECT_EQ(slash->localPosition(), qv::Vec3::zero());
    EXPECT_EQ(slash->localScale(), qv::Vec3::one());
}

TEST_F(UnitAnimatorTest, FlickerRemovesTheUnitAfterItsDelay) {
    // Without renderers the unit goes as soon as the delay has passed.
    UnitAnimator* bare = makeUnit("Enemy");
    auto* owner = root->addComponent<game::TimeToLive>();
    // The coroutine needs a behaviour to run on. With a lifetime of 100 this one outlasts the
    // test, so the flicker alone can remove the unit.
    owner->LifeTime = 100;
    wakeUnit();
    // The reference turns false once the object is destroyed, whereas the plain pointer in `root`
    // would be left dangling.
    qv::Ref<qv::GameObject> bareRoot(root);
    owner->startCoroutine(bare->FlickerCoroutine(0.5f));
    // 29 frames are about 0.48 s, just short of the 0.5 s delay; the two frames that follow bring
    // it to about 0.52 s.
    rt.run(29);
    EXPECT_TRUE(bareRoot);
    rt.run(2);
    EXPECT_FALSE(bareRoot);

    // With renderers it flickers for two more seconds, then hides them and goes.
    UnitAnimator* drawn = makeUnit("Enemy");
    owner = root->addComponent<game::TimeToLive>();
    owner->LifeTime = 100;
    auto* mesh = model->addComponent<qv::MeshRenderer>();
    wakeUnit();
    qv::Ref<qv::GameObject> drawnRoot(root);
    owner->startCoroutine(drawn->FlickerCoroutine(0.5f));
    bool hidden = false, shown = false;
    // 140 frames are about 2.33 s, still inside the 0.5 s delay plus 2 s of flicker, so the mesh
    // is alive and can be read in each round. The 20 frames after the loop reach about 2.67 s,
    // past the end at 2.5 s.
    for (int i = 0; i < 140; ++i) {
        rt.tick();
        hidden = hidden || !mesh->enabled();
        shown = shown || mesh->enabled();
    }
    EXPECT_TRUE(hidden && shown) << "the model blinks";
    EXPECT_TRUE(drawnRoot) << "still flickering";
    rt.run(20);
    EXPECT_FALSE(drawnRoot);
}

// The player's wrapper faces Right after waking, so the enemy facing Left must die and the one
// facing Right must live. The second half checks that ending the thunder removes it and gives the
// controls back.
TEST_F(UnitAnimatorTest, ThunderKillsEnemiesFacingTheOtherWay) {
    game::EnemyAI* opposite = makeEnemy(DIRECTION::Left);
    game::EnemyAI* same = makeEnemy(DIRECTION::Right);
    // From here `root` is the player's, which the check of the thunder's parent relies on.
    UnitAnimator* wrapper = makeUnit("Player");
    combat = root->addComponent<game::PlayerCombat>();
    qv::GameObject* place = rt.createDormant("thunder place", root->transform());
    wrapper->ThunderPartical.name = "Thunder";
    wakeUnit();
    place->transform()->setPosition({3, 0, 0});
    combat->ThunderParticalPos = place;
    wrapper->ThrowThunderPartical();
    EXPECT_TRUE(opposite->isDead);
    EXPECT_FALSE(same->isDead);
    qv::GameObject* thunder = wrapper->Partical.get();
    ASSERT_NE(thunder, nullptr);
    EXPECT_EQ(thunder->transform()->parent(), root->transform());
    EXPECT_NEAR(thunder->transform()->position().x, 3, 1e-5f);
    // Half a turn can be reported as 180 or as -180, so only the size of the angle is compared.
    EXPECT_NEAR(std::abs(thunder->transform()->localEulerAngles().y), 180, 1e-3f);

    qv::GameObject* hudObject = rt.createObject("hud");
    auto* hud = hudObject->addComponent<game::IngameGui>();
    hud->Joy_stick = rt.createObject("joystick");
    hud->ingame_panel = rt.createObject("panel");
    // The joystick and the panel start hidden and the player cannot be hit, so the end of the
    // thunder has something visible to restore.
    hud->Joy_stick->setActive(false);
    hud->ingame_panel->setActive(false);
    combat->ingame_gui_Script = hud;
    combat->Can_Get_Hit = false;
    wrapper->EndThunderPartical();
    // No tick has run since the call, so the thunder is marked for destruction but can still be
    // read.
    EXPECT_TRUE(thunder->destroying());
    EXPECT_TRUE(combat->Can_Get_Hit);
    EXPECT_TRUE(hud->Joy_stick->activeSelf());
    EXPECT_TRUE(hud->ingame_panel->activeSelf());
}

// Each value is first set to the opposite of what the reset should leave, so that none of the
// expectations holds before the call.
TEST_F(UnitAnimatorTest, EndOfTheMagicKickFreesThePlayer) {
    UnitAnimator* wrapper = makePlayer();
    combat->Can_Get_Hit = false;
    qv::GameObject* hudObject = rt.createObject("hud");
    auto* hud = hudObject->addComponent<game::IngameGui>();
    qv::GameObject* button = rt.createObject("punch button");
    button->setActive(false);
    hud->UI_Buttons_Game = {button};
    qv::GameObject* stick = rt.createObject("joystick");
    auto* joystick = stick->addComponent<game::UIJoystick>();
    joystick->returnToStartPos = false;
    joystick->Stop_JoyStick_During_Grab = true;
    combat->ingame_gui_Script = hud;
    combat->Joystick = stick;
    state->Player_Animator = model->getComponent<qv::Animator>();
    state->Player_Animator->applyRootMotion = true;

    wrapper->Reset_After_Magic_Kick();
    EXPECT_FALSE(state->Player_Animator->applyRootMotion);
    EXPECT_TRUE(button->activeSelf()) << "the HUD's buttons are back";
    EXPECT_TRUE(joystick->returnToStartPos);
    EXPECT_FALSE(joystick->Stop_JoyStick_During_Grab);
    EXPECT_TRUE(combat->Can_Get_Hit);
}

TEST_F(UnitAnimatorTest, OnlyABossWithARockThrowsOnTheProjectileEvent) {
    game::EnemyAI* ai = makeEnemy(DIRECTION::Left);
    qv::GameObject* hand = rt.createObject("hand");
    hand->transform()->setPosition({1, 1.5f, 0});
    rt.tick();
    auto weapon = std::make_shared<game::Weapon>();
    weapon->damageObject = std::make_shared<game::DamageObject>(3, root);
    // The AI shares this weapon, so renaming it below changes what the AI holds without assigning
    // it again.
    ai->currentWeapon = weapon;
    ai->BulletSpawnPos = hand;
    // Collects the active projectiles by name; inactive objects with the same name do not count as
    // shots.
    auto shots = [&] {
        std::vector<qv::GameObject*> out;
        for (qv::GameObject* go : rt.allObjects())
            if (go->activeInHierarchy() && go->name == "ProjectileBullet 1") out.push_back(go);
        return out;
    };
    struct Case {
        bool boss;
        std::string weaponName;
    };
    // Each case meets just one of the two conditions: a rock without a boss, then a boss without a
    // rock. Neither may throw.
    for (const Case& c : {Case{false, "Rock"}, Case{true, "Knife"}}) {
        ai->isBoss = c.boss;
        weapon->weaponName = c.weaponName;
        // The event is sent to the model as a message with a text argument, so it is found by name
        // instead of being called directly.
        model->sendMessage("SpawnProjectile", "throw");
        EXPECT_TRUE(shots().empty()) << c.boss << " " << c.weaponName;
    }
    qvtest::LogCapture log(/*developmentLines=*/true);
    ai->isBoss = true;
    weapon->weaponName = "Rock";
    model->sendMessage("SpawnProjectile", "throw");
    ASSERT_EQ(shots().size(), 1u);
    EXPECT_TRUE(log.has("spawned"));
    qv::GameObject* shot = shots().front();
    EXPECT_EQ(shot->transform()->position(), (qv::Vec3{1, 1.5f, 0}));
    // Compares the pointers: the projectile must carry the weapon's own damage record, not an
    // equal copy.
    EXPECT_EQ(shot->getComponent<game::Projectile>()->damage, weapon->damageObject);
}

TEST_F(UnitAnimatorTest, AtMostOneHealthDropLiesInTheLevel) {
    UnitAnimator* wrapper = makeUnit("Enemy");
    wrapper->Health_Pickup.name = "HealthPack";
    wakeUnit();
    root->transform()->setPosition({4, 0, 1});
    // One call without a drop would prove little, so the call is repeated thirty times; the same
    // is done for the other two situations.
    for (int i = 0; i < 30; ++i)
        wrapper->ShowHealthpick();
    EXPECT_EQ(rt.find("HealthPack"), nullptr) << "this enemy drops nothing";

    wrapper->hashealthdropAfterDeath = true;
    // The flag is static and so shared between units. The test sets it explicitly each way, and a
    // successful drop must set it again, which blocks the drops after it.
    game::GameManager::health_power_exist = true;
    for (int i = 0; i < 30; ++i)
        wrapper->ShowHealthpick();
    EXPECT_EQ(rt.find("HealthPack"), nullptr) << "a pick-up already lies in the level";

    game::GameManager::health_power_exist = false;
    int drops = 0;
    for (int i = 0; i < 30; ++i) {
        wrapper->ShowHealthpick();
        // The count starts over in each round, so it ends as the number of packs lying in the
        // level and not as a sum over the rounds.
        drops = 0;
        for (qv::GameObject* go : rt.allObjects())
            drops += go->activeInHierarchy() && go->name == "HealthPack";
    }
    EXPECT_EQ(drops, 1);
    EXPECT_TRUE(game::GameManager::health_power_exist);
    qv::GameObject* pack = rt.find("HealthPack");
    ASSERT_NE(pack, nullptr);
    // With the unit at (4, 0, 1), the pack appears three lower in x, six higher and at the same z.
    EXPECT_EQ(pack->transform()->position(), (qv::Vec3{1, 6, 1}));
}

TEST_F(UnitAnimatorTest, MagicKickPoseTurnsAndGrabsALiveEnemy) {
    game::EnemyAI* ai = makeEnemy(DIRECTION::Right);
    ai->isDead = true;
    // Taken now because makePlayer() replaces `model` with the player's.
    auto* enemyAnimator = model->getComponent<qv::Animator>();
    UnitAnimator* player = makePlayer();
    player->SetDirection(DIRECTION::Left);
    const qv::Quat before = ai->transform()->rotation();
    player->Set_Enemy_Pose_For_Magic_Kick();
    EXPECT_EQ(ai->transform()->rotation(), before) << "a dead enemy is left alone";
    EXPECT_FALSE(enemyAnimator->getBool("Grabed"));
    ai->isDead = false;
    player->Set_Enemy_Pose_For_Magic_Kick();
    // An enemy facing d looks along (0, 0, d).
    EXPECT_NEAR(qv::Quat::angle(ai->transform()->rotation(), qv::Quat::lookRotation({0, 0, 1})), 0,
                1e-3f);
    // No tick has run, so no transition could have used up the trigger and it still reads as set.
    EXPECT_TRUE(enemyAnimator->getBool("Grabed"));
}

// Enable_Cameras() only stops the two buttons from taking touches. OFF_ScondCamera() gives them
// back and returns to the main camera, but only when a close-up camera is set.
TEST_F(UnitAnimatorTest, CameraEventsSwitchTheCloseUpsAndButtons) {
    UnitAnimator* wrapper = makePlayer();
    auto object = [&](const std::string& name) { return rt.createObject(name); };
    qv::GameObject* left = object("left cam");
    qv::GameObject* right = object("right cam");
    qv::GameObject* mainCam = object("main cam");
    mainCam->setActive(false);
    qv::GameObject* defend = object("defend");
    qv::GameObject* hit = object("hit");
    auto* defendImage = defend->addComponent<qv::Image>();
    auto* hitImage = hit->addComponent<qv::Image>();
    combat->Second_Cams_Left = {left};
    combat->SecondCams_Right = {right};
    combat->MainCamera = mainCam;
    combat->dEFEND_bTN = defend;
    combat->Button_HIT = hit;

    wrapper->Enable_Cameras();
    EXPECT_FALSE(defendImage->raycastTarget);
    EXPECT_FALSE(hitImage->raycastTarget);
    EXPECT_TRUE(left->activeSelf()) << "no camera is switched";

    wrapper->OFF_ScondCamera();
    EXPECT_TRUE(left->activeSelf()) << "no close-up camera is set";
    EXPECT_FALSE(mainCam->activeSelf());

    // Setting the close-up camera is the only change between the two calls, so it alone explains
    // why the second one switches the cameras.
    combat->SecondCamera = object("close-up");
    wrapper->OFF_ScondCamera();
    EXPECT_FALSE(left->activeSelf());
    EXPECT_FALSE(right->activeSelf());
    EXPECT_TRUE(mainCam->activeSelf());
    EXPECT_TRUE(defendImage->raycastTarget);
    EXPECT_TRUE(hitImage->raycastTarget);
}

TEST_F(UnitAnimatorTest, CamShakeReachesTheMainCameraOnly) {
    UnitAnimator* wrapper = makeUnit("Player");
    wakeUnit();
    wrapper->CamShake(0.5f);  // no main camera: nothing happens
    qv::GameObject* cam = rt.createDormant("camera");
    cam->tag = "MainCamera";
    cam->addComponent<qv::Camera>();
    auto* shake = cam->addComponent<game::CamShake>();
    // A single key with the value 1 makes the curve flat, so the offset equals the intensity: 1
    // times 0.5 gives 0.5.
    shake->camShakeX.keys = {qv::Keyframe{0, 1, 0, 0}};
    // The camera wakes only after its tag and components are set, so it is complete when it is
    // looked up as the main camera.
    rt.wake(*cam);
    wrapper->CamShake(0.5f);
    EXPECT_FLOAT_EQ(cam->transform()->localPosition().x, 0.5f) << "shaken by the intensity";
}

TEST_F(UnitAnimatorTest, CutSceneCharacterWalksOnToTheRightWall) {
    makeUnit("Untagged");
    auto* cutScene = root->addComponent<game::CutSceneController>();
    model->addComponent<game::AnimatorScript>();
    qv::AnimatorController c;
    c.name = "CutScene";
    // The controllers built by the fixture have no "idle" parameter, so this test brings its own.
    // Its one state has no transitions, so nothing uses up the trigger.
    c.parameters = {trigger("idle")};
    qv::AnimatorState still;
    still.name = "Still";
    c.states = {still};
    qv::AnimatorSystem::of(rt).addController(c);
    // Replaces the controller chosen by makeUnit(), and has to happen before the unit wakes.
    model->getComponent<qv::Animator>()->controller.name = "CutScene";
    wakeUnit();
    // The message goes to the model, but the flag it must set belongs to the cut-scene component
    // on the root.
    model->sendMessage("GoToNextWall");
    EXPECT_TRUE(cutScene->MoveTowardsRightWall);
    EXPECT_TRUE(model->getComponent<qv::Animator>()->getBool("idle"));
}

}  // namespace
