/*
 * Gives tests small components that record calls instead of carrying out game logic. Each one
 * publishes fields and methods by name, so code that works through those names can read, write and
 * call them, while a test reads the counters directly from the C++ object. registerUnitFakes() has
 * to run before a component is looked up by one of the registered names.
 */
#pragma once
// Stand-ins, under the names the unit animator looks up, for the behaviour components of the
// player, the enemies and the cut-scene.
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/register.h"
#include "game/model/DIRECTION.h"

namespace gametest {

// Ready() and CheckForHit() only count; they leave the flags alone, so a changed flag was written
// by the code under test.
class FakeCombat : public qv::Behaviour {
  public:
    bool CanAttack = false;
    bool CanAttackNext = false;
    bool Can_Get_Hit = false;
    qv::Ref<qv::GameObject> ThunderParticalPos, Joystick, dEFEND_bTN, Button_HIT, SecondCamera,
        MainCamera;
    std::vector<qv::Ref<qv::GameObject>> Second_Cams_Left, SecondCams_Right;
    qv::Ref<qv::Behaviour> ingame_gui_Script;  // the HUD, an IngameGui
    int hitTests = 0, readies = 0;

    void CheckForHit() { ++hitTests; }
    void Ready() { ++readies; }

    // The strings are what callers search for, so they must keep their exact spelling, odd
    // capitals included.
    static void describe(qv::TypeBuilder<FakeCombat>& t) {
        t.field("CanAttack", &FakeCombat::CanAttack)
            .field("CanAttackNext", &FakeCombat::CanAttackNext)
            .field("Can_Get_Hit", &FakeCombat::Can_Get_Hit)
            .field("ThunderParticalPos", &FakeCombat::ThunderParticalPos)
            .field("Joystick", &FakeCombat::Joystick)
            .field("dEFEND_bTN", &FakeCombat::dEFEND_bTN)
            .field("Button_HIT", &FakeCombat::Button_HIT)
            .field("SecondCamera", &FakeCombat::SecondCamera)
            .field("MainCamera", &FakeCombat::MainCamera)
            .field("Second_Cams_Left", &FakeCombat::Second_Cams_Left)
            .field("SecondCams_Right", &FakeCombat::SecondCams_Right)
            .field("ingame_gui_Script", &FakeCombat::ingame_gui_Script);
        t.method("CheckForHit", &FakeCombat::CheckForHit).method("Ready", &FakeCombat::Ready);
    }
};

// Death() counts without setting `isDead`; a test that needs a dead enemy sets the field itself.
class FakeEnemyAI : public qv::Behaviour {
  public:
    bool isDead = false;
    game::DIRECTION currentDirection = game::DIRECTION::Left;
    int hitTests = 0, readies = 0, deaths = 0;
    // Keeps the requested directions in order, while `currentDirection` stays as the test set it.
    std::vector<game::DIRECTION> turns;

    void CheckForHit() { ++hitTests; }
    void Ready() { ++readies; }
    void Death() { ++deaths; }
    void TurnToDir(game::DIRECTION d) { turns.push_back(d); }

    static void describe(qv::TypeBuilder<FakeEnemyAI>& t) {
        t.field("isDead", &FakeEnemyAI::isDead)
            .field("currentDirection", &FakeEnemyAI::currentDirection);
        t.method("CheckForHit", &FakeEnemyAI::CheckForHit)
            .method("Ready", &FakeEnemyAI::Ready)
            .method("Death", &FakeEnemyAI::Death)
            .method("TurnToDir", &FakeEnemyAI::TurnToDir);
    }
};

class FakeCutScene : public qv::Behaviour {
  public:
    bool MoveTowardsRightWall = false;
    static void describe(qv::TypeBuilder<FakeCutScene>& t) {
        t.field("MoveTowardsRightWall", &FakeCutScene::MoveTowardsRightWall);
    }
};

inline void registerUnitFakes() {
    auto& reg = qv::types();
    // The three types are registered together, so finding the first means the work is done and
    // repeated calls do nothing.
    if (reg.of<FakeCombat>()) return;
    reg.addComponent<FakeCombat>("PlayerCombat");
    reg.addComponent<FakeEnemyAI>("EnemyAI");
    reg.addComponent<FakeCutScene>("CutSceneController");
}

}  // namespace gametest
