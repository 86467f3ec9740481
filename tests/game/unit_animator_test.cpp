// The unit animator: animation events reaching the unit's behaviour components, the state exit
// notice, effects, and the player-only events.
#include "engine/anim/animator_system.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/image.h"
#include "game/level/CamShake.h"
#include "game/level/GameManager.h"
#include "game/level/IngameGui.h"
#include "game/model/UnitState.h"
#include "game/player/UIJoystick.h"
#include "game/units/AnimatorScript.h"
#include "game/units/UnitAnimator.h"
#include "tests/game/game_fixture.h"
#include "tests/game/unit_fakes.h"

using namespace gametest;
using game::DIRECTION;
using game::UnitAnimator;

namespace {

qv::AnimationEvent event(float time, std::string fn) {
    qv::AnimationEvent e;
    e.time = time;
    e.functionName = std::move(fn);
    return e;
}

qv::AnimatorParameter trigger(std::string name) {
    qv::AnimatorParameter p;
    p.name = std::move(name);
    p.type = qv::AnimatorParameterType::Trigger;
    return p;
}

class UnitAnimatorTest : public GameTest {
  protected:
    UnitAnimatorTest() {
        registerUnitFakes();
        // "Blow" fires the blow's events once, then returns to "Idle"; leaving "Blow" may send
        // the exit notice.
        qv::AnimationClip blow;
        blow.name = "Blow";
        blow.length = 0.5f;
        blow.events = {event(0.1f, "Check4Hit"), event(0.2f, "Allow_Attack"), event(0.3f, "Ready")};
        qv::AnimationClip idle;
        idle.name = "Idle";
        idle.length = 1;
        idle.loop = true;
        auto& anims = qv::AnimatorSystem::of(rt);
        anims.addClip(blow);
        anims.addClip(idle);
        for (bool notify : {false, true}) {
            qv::AnimatorController c;
            c.name = notify ? "Notifying" : "Silent";
            c.parameters = {trigger("Blow"), trigger("Grabed")};
            qv::AnimatorState idleState;
            idleState.name = "Idle";
            idleState.clip.name = "Idle";
            qv::AnimatorState blowState;
            blowState.name = "Blow";
            blowState.clip.name = "Blow";
            qv::StateBehaviourSpec notice;
            notice.type = "StateMachineFunctions";
            notice.fields = {{"NotifyAnimatorOnFinish", notify ? "true" : "false"}};
            blowState.behaviours = {notice};
            c.states = {idleState, blowState};
            qv::AnimatorTransition toBlow;
            toBlow.from = "Idle";
            toBlow.to = "Blow";
            toBlow.conditions = {{"Blow", qv::ConditionMode::If, 0}};
            qv::AnimatorTransition back;
            back.from = "Blow";
            back.to = "Idle";
            back.hasExitTime = true;
            c.transitions = {toBlow, back};
            anims.addController(c);
        }
    }

    // A unit root (tagged `tag`) with a model child carrying the animator and the wrapper.
    UnitAnimator* makeUnit(const std::string& tag, const std::string& controller = "Silent") {
        root = rt.createDormant("unit");
        root->tag = tag;
        model = rt.createDormant("model", root->transform());
        auto* animator = model->addComponent<qv::Animator>();
        animator->controller.name = controller;
        auto* wrapper = model->addComponent<UnitAnimator>();
        return wrapper;
    }
    void wakeUnit() { rt.wake(*root); }

    qv::GameObject* root = nullptr;
    qv::GameObject* model = nullptr;
};

TEST_F(UnitAnimatorTest, WakingTakesTheAnimatorAndTellsPlayerFromEnemy) {
    UnitAnimator* player = makeUnit("Player");
    player->currentDirection = DIRECTION::Left;
    wakeUnit();
    EXPECT_TRUE(player->isplayer);
    EXPECT_EQ(player->animator.get(), model->getComponent<qv::Animator>());
    EXPECT_EQ(player->currentDirection, DIRECTION::Right);
    UnitAnimator* enemy = makeUnit("Enemy");
    wakeUnit();
    EXPECT_FALSE(enemy->isplayer);
}

TEST_F(UnitAnimatorTest, ClipEventsReachThePlayersCombat) {
    UnitAnimator* wrapper = makeUnit("Player");
    auto* combat = root->addComponent<FakeCombat>();
    root->addComponent<game::UnitState>();
    wakeUnit();
    rt.tick();
    wrapper->SetAnimatorTrigger("Blow");
    rt.run(40);
    EXPECT_EQ(combat->hitTests, 1);
    EXPECT_EQ(combat->readies, 1);
    EXPECT_TRUE(combat->CanAttack);
    EXPECT_TRUE(combat->CanAttackNext);
}

TEST_F(UnitAnimatorTest, ClipEventsReachTheEnemyAI) {
    UnitAnimator* wrapper = makeUnit("Enemy");
    auto* ai = root->addComponent<FakeEnemyAI>();
    wakeUnit();
    rt.tick();
    wrapper->SetAnimatorTrigger("Blow");
    rt.run(40);
    EXPECT_EQ(ai->hitTests, 1);
    EXPECT_EQ(ai->readies, 1);
}

TEST_F(UnitAnimatorTest, LeavingAFlaggedStateSendsReadyOnceMore) {
    for (bool notify : {false, true}) {
        UnitAnimator* wrapper = makeUnit("Player", notify ? "Notifying" : "Silent");
        auto* combat = root->addComponent<FakeCombat>();
        wakeUnit();
        rt.tick();
        wrapper->SetAnimatorTrigger("Blow");
        rt.run(40);
        EXPECT_EQ(combat->readies, notify ? 2 : 1) << "clip event, then the exit notice";
    }
}

TEST_F(UnitAnimatorTest, ReadyDuringAGrabComboChangesNothing) {
    UnitAnimator* wrapper = makeUnit("Player");
    auto* combat = root->addComponent<FakeCombat>();
    auto* state = root->addComponent<game::UnitState>();
    wakeUnit();
    state->currentState = game::UNITSTATE::GRABCOMBO;
    wrapper->Ready();
    EXPECT_EQ(combat->readies, 0);
    state->currentState = game::UNITSTATE::PUNCH;
    wrapper->Ready();
    EXPECT_EQ(combat->readies, 1);
}

TEST_F(UnitAnimatorTest, AHitTestWithoutItsComponentIsReported) {
    struct Case {
        std::string tag, line;
    };
    for (const Case& c : {Case{"Player", "no player combat component found on gameObject 'unit'."},
                          Case{"Enemy", "no enemy AI component found on gameObject 'unit'."}}) {
        LogCapture log;
        UnitAnimator* wrapper = makeUnit(c.tag);
        wakeUnit();
        wrapper->Check4Hit();
        EXPECT_TRUE(log.has(c.line)) << c.tag;
    }
}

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
        void (UnitAnimator::*show)();
        std::string name;
        qv::Vec3 position;
    };
    for (const Case& c : {Case{&UnitAnimator::ShowHitEffect, "HitFlash", {2, 1.6f, 1}},
                          Case{&UnitAnimator::ShowDefendEffect, "BlockSpark", {2, 1.3f, 2}},
                          Case{&UnitAnimator::ShowDustEffectLand, "DustLand", {2, 0.13f, 1}},
                          Case{&UnitAnimator::ShowDustEffectJump, "DustJump", {2, 0.13f, 1}}}) {
        (wrapper->*c.show)();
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
    EXPECT_TRUE(slash->gameObject()->name == "SlashA" || slash->gameObject()->name == "SlashB");
    EXPECT_EQ(slash->localPosition(), qv::Vec3::zero());
    EXPECT_EQ(slash->localScale(), qv::Vec3::one());
}

TEST_F(UnitAnimatorTest, FlickerRemovesTheUnitAfterItsDelay) {
    // Without renderers the unit goes as soon as the delay has passed.
    UnitAnimator* bare = makeUnit("Enemy");
    auto* owner = root->addComponent<FakeEnemyAI>();
    wakeUnit();
    qv::Ref<qv::GameObject> bareRoot(root);
    owner->startCoroutine(bare->FlickerCoroutine(0.5f));
    rt.run(29);
    EXPECT_TRUE(bareRoot);
    rt.run(2);
    EXPECT_FALSE(bareRoot);

    // With renderers it flickers for two more seconds, then hides them and goes.
    UnitAnimator* drawn = makeUnit("Enemy");
    owner = root->addComponent<FakeEnemyAI>();
    auto* mesh = model->addComponent<qv::MeshRenderer>();
    wakeUnit();
    qv::Ref<qv::GameObject> drawnRoot(root);
    owner->startCoroutine(drawn->FlickerCoroutine(0.5f));
    bool hidden = false, shown = false;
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

TEST_F(UnitAnimatorTest, ThunderKillsEnemiesFacingTheOtherWay) {
    UnitAnimator* wrapper = makeUnit("Player");
    auto* combat = root->addComponent<FakeCombat>();
    qv::GameObject* place = rt.createDormant("thunder place", root->transform());
    wrapper->ThunderPartical.name = "Thunder";
    wakeUnit();
    place->transform()->setPosition({3, 0, 0});
    combat->ThunderParticalPos = place;
    auto enemyFacing = [&](DIRECTION d) {
        qv::GameObject* e = rt.createObject("enemy");
        e->tag = "Enemy";
        auto* ai = e->addComponent<FakeEnemyAI>();
        ai->currentDirection = d;
        return ai;
    };
    FakeEnemyAI* opposite = enemyFacing(DIRECTION::Left);
    FakeEnemyAI* same = enemyFacing(DIRECTION::Right);
    wrapper->ThrowThunderPartical();
    EXPECT_EQ(opposite->deaths, 1);
    EXPECT_EQ(same->deaths, 0);
    qv::GameObject* thunder = wrapper->Partical.get();
    ASSERT_NE(thunder, nullptr);
    EXPECT_EQ(thunder->transform()->parent(), root->transform());
    EXPECT_NEAR(thunder->transform()->position().x, 3, 1e-5f);
    EXPECT_NEAR(std::abs(thunder->transform()->localEulerAngles().y), 180, 1e-3f);

    qv::GameObject* hudObject = rt.createObject("hud");
    auto* hud = hudObject->addComponent<game::IngameGui>();
    hud->Joy_stick = rt.createObject("joystick");
    hud->ingame_panel = rt.createObject("panel");
    hud->Joy_stick->setActive(false);
    hud->ingame_panel->setActive(false);
    combat->ingame_gui_Script = hud;
    combat->Can_Get_Hit = false;
    wrapper->EndThunderPartical();
    EXPECT_TRUE(thunder->destroying());
    EXPECT_TRUE(combat->Can_Get_Hit);
    EXPECT_TRUE(hud->Joy_stick->activeSelf());
    EXPECT_TRUE(hud->ingame_panel->activeSelf());
}

TEST_F(UnitAnimatorTest, EndOfTheMagicKickFreesThePlayer) {
    UnitAnimator* wrapper = makeUnit("Player");
    auto* combat = root->addComponent<FakeCombat>();
    auto* state = root->addComponent<game::UnitState>();
    wakeUnit();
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

TEST_F(UnitAnimatorTest, AtMostOneHealthDropLiesInTheLevel) {
    UnitAnimator* wrapper = makeUnit("Enemy");
    wrapper->Health_Pickup.name = "HealthPack";
    wakeUnit();
    root->transform()->setPosition({4, 0, 1});
    for (int i = 0; i < 30; ++i)
        wrapper->ShowHealthpick();
    EXPECT_EQ(rt.find("HealthPack"), nullptr) << "this enemy drops nothing";

    wrapper->hashealthdropAfterDeath = true;
    game::GameManager::health_power_exist = true;
    for (int i = 0; i < 30; ++i)
        wrapper->ShowHealthpick();
    EXPECT_EQ(rt.find("HealthPack"), nullptr) << "a pick-up already lies in the level";

    game::GameManager::health_power_exist = false;
    int drops = 0;
    for (int i = 0; i < 30; ++i) {
        wrapper->ShowHealthpick();
        drops = 0;
        for (qv::GameObject* go : rt.allObjects())
            drops += go->activeInHierarchy() && go->name == "HealthPack";
    }
    EXPECT_EQ(drops, 1);
    EXPECT_TRUE(game::GameManager::health_power_exist);
    qv::GameObject* pack = rt.find("HealthPack");
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->transform()->position(), (qv::Vec3{1, 6, 1}));
}

TEST_F(UnitAnimatorTest, MagicKickPoseTurnsAndGrabsALiveEnemy) {
    UnitAnimator* player = makeUnit("Player");
    wakeUnit();
    player->SetDirection(DIRECTION::Left);
    makeUnit("Enemy");
    auto* ai = root->addComponent<FakeEnemyAI>();
    ai->isDead = true;
    wakeUnit();
    auto* enemyAnimator = model->getComponent<qv::Animator>();
    player->Set_Enemy_Pose_For_Magic_Kick();
    EXPECT_TRUE(ai->turns.empty()) << "a dead enemy is left alone";
    ai->isDead = false;
    player->Set_Enemy_Pose_For_Magic_Kick();
    EXPECT_EQ(ai->turns, std::vector<DIRECTION>{DIRECTION::Left});
    EXPECT_TRUE(enemyAnimator->getBool("Grabed"));
}

TEST_F(UnitAnimatorTest, CameraEventsSwitchTheCloseUpsAndButtons) {
    UnitAnimator* wrapper = makeUnit("Player");
    auto* combat = root->addComponent<FakeCombat>();
    wakeUnit();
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
    shake->camShakeX.keys = {qv::Keyframe{0, 1, 0, 0}};
    rt.wake(*cam);
    wrapper->CamShake(0.5f);
    EXPECT_FLOAT_EQ(cam->transform()->localPosition().x, 0.5f) << "shaken by the intensity";
}

TEST_F(UnitAnimatorTest, CutSceneCharacterWalksOnToTheRightWall) {
    makeUnit("Untagged");
    auto* cutScene = root->addComponent<FakeCutScene>();
    model->addComponent<game::AnimatorScript>();
    qv::AnimatorController c;
    c.name = "CutScene";
    c.parameters = {trigger("idle")};
    qv::AnimatorState still;
    still.name = "Still";
    c.states = {still};
    qv::AnimatorSystem::of(rt).addController(c);
    model->getComponent<qv::Animator>()->controller.name = "CutScene";
    wakeUnit();
    model->sendMessage("GoToNextWall");
    EXPECT_TRUE(cutScene->MoveTowardsRightWall);
    EXPECT_TRUE(model->getComponent<qv::Animator>()->getBool("idle"));
}

}  // namespace
