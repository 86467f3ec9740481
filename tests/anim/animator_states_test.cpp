// Transitions, conditions, state behaviours, play, controller swaps, enabling.
#include <algorithm>

#include "engine/anim/state_machine_behaviour.h"
#include "tests/anim/anim_fixture.h"

using namespace animtest;

namespace {

// Writes its label and every notification into a shared journal.
class StateProbe : public StateMachineBehaviour {
  public:
    std::string label;
    bool notifyOnExit = false;

    // Shared by all probes, because the animator creates them from the controller and a test has
    // no pointer to one. Being static it outlives a test, so SetUp clears it.
    static std::vector<std::string>& journal() {
        static std::vector<std::string> j;
        return j;
    }
    void onStateEnter(Animator&, const AnimatorStateInfo& info) override {
        journal().push_back("enter " + info.name + " " + label);
    }
    // Writes its line first and then sends the message, which reaches EventReceiver::Ready on the
    // model.
    void onStateExit(Animator& animator, const AnimatorStateInfo& info) override {
        journal().push_back("exit " + info.name + " " + label);
        if (notifyOnExit) animator.gameObject()->sendMessage("Ready");
    }
    // These names are the keys a StateBehaviourEntry may use in its fields. The values arrive
    // there as text.
    static void describe(TypeBuilder<StateProbe>& t) {
        t.field("label", &StateProbe::label).field("notifyOnExit", &StateProbe::notifyOnExit);
    }
};

class AnimatorStatesTest : public AnimatorTest {
  protected:
    // The probe type is registered before a controller names it, and the journal is emptied of
    // what an earlier test wrote.
    void SetUp() override {
        AnimatorTest::SetUp();
        StateBehaviourTypes::add<StateProbe>("StateProbe");
        StateProbe::journal().clear();
        // The tests count frames by these lengths: an attack is over after 24 frames and a hit
        // after 18.
        assets().addClip(clip("idle", 1.0f, true));
        assets().addClip(clip("walk", 0.8f, true));
        assets().addClip(clip("attack", 0.4f, false));
        assets().addClip(clip("hit", 0.3f, false));
    }

    // Idle <-> Walk on the float; Attack from Idle on the trigger and back after its end;
    // Hit from any state.
    AnimatorController fighter() {
        // Tests change the returned copy by index: parameters 0, 3 and 4, states 0 and 2,
        // transition 4. Inserting an entry in the middle would silently change what they test, so
        // new ones belong at the end.
        AnimatorController c;
        c.name = "fighter";
        c.parameters = {parameter("MovementSpeed", AnimatorParameterType::Float),
                        parameter("Attack", AnimatorParameterType::Trigger),
                        parameter("Hit1", AnimatorParameterType::Trigger),
                        parameter("isDead", AnimatorParameterType::Bool),
                        parameter("Combo", AnimatorParameterType::Int)};
        c.parameters[0].defaultFloat = 0;
        c.states = {state("Idle", "idle"), state("Walk", "walk"), state("Attack", "attack"),
                    state("Hit", "hit")};
        c.transitions = {
            transition("Idle", "Walk", {when("MovementSpeed", ConditionMode::Greater, 0.1f)}),
            transition("Walk", "Idle", {when("MovementSpeed", ConditionMode::Less, 0.1f)}),
            transition("Idle", "Attack", {when("Attack")}),
            afterExitTime("Attack", "Idle"),
            transition(std::string(AnimatorTransition::kAnyState), "Hit", {when("Hit1")}),
            afterExitTime("Hit", "Idle"),
        };
        return c;
    }
    std::string stateName() { return animator->currentStateInfo().name; }
};

TEST_F(AnimatorStatesTest, StartsInTheDefaultStateWithDefaultParameters) {
    AnimatorController c = fighter();
    c.defaultState = "Walk";
    c.parameters[0].defaultFloat = 2.5f;
    c.parameters[3].defaultBool = true;
    c.parameters[4].defaultInt = 3;
    assets().addController(c);
    makeModel("fighter");
    // Checked without a tick: the state and the parameters are readable as soon as the model has
    // been made.
    EXPECT_EQ(stateName(), "Walk");
    EXPECT_FLOAT_EQ(animator->getFloat("MovementSpeed"), 2.5f);
    EXPECT_TRUE(animator->getBool("isDead"));
    EXPECT_EQ(animator->getInteger("Combo"), 3);
    // A trigger is read with getBool and starts out unset.
    EXPECT_FALSE(animator->getBool("Attack"));
}

TEST_F(AnimatorStatesTest, NumberConditionsPickTheState) {
    assets().addController(fighter());
    makeModel("fighter");
    // The rows run in sequence and each begins where the one before ended. That is why 0.1 appears
    // twice: it keeps Walk after 0.5 and keeps Idle after 0.05.
    struct Case {
        float speed;
        const char* expected;
    } cases[] = {// Strict comparisons: at the threshold neither transition fires.
                 {0.5f, "Walk"}, {0.1f, "Walk"},  {0.05f, "Idle"},
                 {0.1f, "Idle"}, {0.11f, "Walk"}, {-1.0f, "Idle"}};
    for (const auto& c : cases) {
        animator->setFloat("MovementSpeed", c.speed);
        rt.tick();
        EXPECT_EQ(stateName(), c.expected) << "speed " << c.speed;
    }
}

TEST_F(AnimatorStatesTest, IntegerAndBoolConditions) {
    AnimatorController c = fighter();
    // Replaces the transitions of the fighter. The way in needs two conditions at once, the way
    // back a single one.
    c.transitions = {
        transition("Idle", "Attack",
                   {when("Combo", ConditionMode::Equals, 2), when("isDead", ConditionMode::IfNot)}),
        transition("Attack", "Idle", {when("Combo", ConditionMode::NotEqual, 2)}),
    };
    assets().addController(c);
    makeModel("fighter");
    animator->setInteger("Combo", 1);
    rt.tick();
    EXPECT_EQ(stateName(), "Idle");
    // Now Combo fits but isDead does not, the opposite of the step before, so each condition is
    // seen to block the transition by itself.
    animator->setBool("isDead", true);
    animator->setInteger("Combo", 2);
    rt.tick();
    EXPECT_EQ(stateName(), "Idle") << "every condition must hold";
    animator->setBool("isDead", false);
    rt.tick();
    EXPECT_EQ(stateName(), "Attack");
    animator->setInteger("Combo", 3);
    rt.tick();
    EXPECT_EQ(stateName(), "Idle");
}

TEST_F(AnimatorStatesTest, TriggerStaysSetUntilATransitionConsumesItOrItIsReset) {
    assets().addController(fighter());
    makeModel("fighter");
    animator->setFloat("MovementSpeed", 1);
    rt.tick();
    ASSERT_EQ(stateName(), "Walk");
    animator->setTrigger("Attack");  // no transition from Walk uses it
    rt.run(30);
    EXPECT_TRUE(animator->getBool("Attack"));
    animator->setFloat("MovementSpeed", 0);
    // One transition is taken per tick: this one goes from Walk to Idle, and the next goes on to
    // Attack.
    rt.tick();
    EXPECT_EQ(stateName(), "Idle");
    rt.tick();
    EXPECT_EQ(stateName(), "Attack") << "the waiting trigger fires from Idle";
    EXPECT_FALSE(animator->getBool("Attack"));

    // 60 frames are 1 s, past the 0.4 s attack, so the fighter is back in Idle.
    rt.run(60);
    ASSERT_EQ(stateName(), "Idle");
    animator->setFloat("MovementSpeed", 1);
    rt.tick();
    animator->setTrigger("Attack");
    // Reset before a tick passes, while still in Walk.
    animator->resetTrigger("Attack");
    animator->setFloat("MovementSpeed", 0);
    // Two ticks would be enough to reach Attack, as seen above, so three show that the trigger is
    // gone.
    rt.run(3);
    EXPECT_EQ(stateName(), "Idle");
}

TEST_F(AnimatorStatesTest, AnyStateTransitionInterruptsWhateverPlays) {
    assets().addController(fighter());
    makeModel("fighter");
    struct Case {
        const char* from;
        float speed;  // keeps Idle and Walk where they are
    } cases[] = {{"Idle", 0}, {"Walk", 1}, {"Attack", 0}};
    for (const auto& c : cases) {
        animator->setFloat("MovementSpeed", c.speed);
        // Places the animator in the state directly, and the tick and check that follow make sure
        // no other transition leads away from it.
        animator->play(c.from);
        rt.tick();
        ASSERT_EQ(stateName(), c.from);
        animator->setTrigger("Hit1");
        rt.tick();
        EXPECT_EQ(stateName(), "Hit") << "from " << c.from;
        rt.run(30);
        // Not compared with Idle, because at speed 1 the fighter goes on from Idle to Walk within
        // these frames.
        EXPECT_NE(stateName(), "Hit") << "left after the hit clip";
    }
}

TEST_F(AnimatorStatesTest, AnyStateTransitionToSelfRestartsOnlyWhenAllowed) {
    for (bool toSelf : {true, false}) {
        AnimatorController c = fighter();
        c.name = toSelf ? "restarts" : "holds";
        // Transition 4 is the one from any state to Hit.
        c.transitions[4].canTransitionToSelf = toSelf;
        assets().addController(c);
        makeModel(c.name);
        animator->setTrigger("Hit1");
        // Ten frames are about 0.17 s of the 0.3 s clip, so the second trigger arrives while Hit
        // is still playing.
        rt.run(10);
        ASSERT_EQ(stateName(), "Hit");
        animator->setTrigger("Hit1");
        rt.tick();
        // The hit clip lasts 0.3 s, so this is the time played in seconds. After a restart it is
        // one frame, otherwise 10 + 1 = 11 frames.
        float played = animator->currentStateInfo().normalizedTime * 0.3f;
        if (toSelf) {
            EXPECT_NEAR(played, kFrame, 1e-5f);
            EXPECT_FALSE(animator->getBool("Hit1"));
        } else {
            EXPECT_NEAR(played, 11 * kFrame, 1e-5f);
            EXPECT_TRUE(animator->getBool("Hit1")) << "not consumed";
        }
    }
}

TEST_F(AnimatorStatesTest, LoopingExitTimeFiresOncePerPassAtTheFraction) {
    AnimatorController c = fighter();
    // Walk is left at half of its 0.8 s clip, so at 0.4 s, 1.2 s and so on, and only if the
    // condition added below holds then.
    c.transitions = {afterExitTime("Walk", "Attack", 0.5f), afterExitTime("Attack", "Walk")};
    c.transitions[0].conditions = {when("isDead")};
    c.defaultState = "Walk";
    assets().addController(c);
    makeModel("fighter");
    rt.run(30);  // 0.5 s: past 0.4 s, half of the 0.8 s pass, while the condition was false
    animator->setBool("isDead", true);
    rt.run(24);  // 0.9 s
    EXPECT_EQ(stateName(), "Walk") << "this pass's fraction has gone by";
    // Attack begins at about 1.2 s and lasts 0.4 s, so it is still playing when the state is
    // checked at 1.3 s.
    rt.run(24);  // 1.3 s: crossed 1.2 s, half of the second pass
    EXPECT_EQ(stateName(), "Attack");
}

TEST_F(AnimatorStatesTest, StateBehavioursAreNotifiedOnEnterAndExit) {
    AnimatorController c = fighter();
    StateBehaviourEntry entry;
    entry.type = "StateProbe";
    // Both values are given as text, the bool too, and are set on the probe by the names from its
    // describe.
    entry.fields = {{"label", "blocking"}, {"notifyOnExit", "true"}};
    // State 2 of the fighter is Attack.
    c.states[2].behaviours = {entry};
    assets().addController(c);
    makeModel("fighter");
    animator->setTrigger("Attack");
    rt.tick();
    EXPECT_EQ(StateProbe::journal(), (std::vector<std::string>{"enter Attack blocking"}));
    EXPECT_EQ(receiver->count("Ready"), 0);
    // With the tick before, 31 frames or about 0.52 s, past the end of the attack, so the exit has
    // been noted.
    rt.run(30);
    EXPECT_EQ(stateName(), "Idle");
    EXPECT_EQ(StateProbe::journal(),
              (std::vector<std::string>{"enter Attack blocking", "exit Attack blocking"}));
    EXPECT_EQ(receiver->count("Ready"), 1) << "the exit notice reached the model";
}

TEST_F(AnimatorStatesTest, BehavioursHearOnlyTheirOwnAnimator) {
    AnimatorController c = fighter();
    StateBehaviourEntry entry;
    entry.type = "StateProbe";
    c.states[2].behaviours = {entry};
    assets().addController(c);
    Animator* first = makeModel("fighter");
    // Kept now, because the second makeModel sets the member to the receiver of the new model.
    EventReceiver* firstReceiver = receiver;
    Animator* second = makeModel("fighter");
    first->setTrigger("Attack");
    // 40 frames are about 0.67 s, time enough for the first model to enter and leave Attack. That
    // makes two lines, and a notice from the second model would add to them.
    rt.run(40);
    EXPECT_EQ(StateProbe::journal().size(), 2u);
    EXPECT_EQ(second->currentStateInfo().name, "Idle");
    EXPECT_EQ(firstReceiver->count("Ready"), 0) << "notifyOnExit defaults to false";
}

TEST_F(AnimatorStatesTest, BadBehaviourEntriesAreLoggedAndSkipped) {
    struct Case {
        StateBehaviourEntry entry;
        const char* expected;
    } cases[] = {
        {{"NoSuchBehaviour", {}}, "unknown state behaviour type 'NoSuchBehaviour'"},
        {{"StateProbe", {{"colour", "red"}}}, "has no field 'colour'"},
        {{"StateProbe", {{"notifyOnExit", "yes"}}}, "'yes' is not a valid bool"},
    };
    for (const auto& bad : cases) {
        // The same name is added in each turn, so it is the controller with the current bad entry
        // that the new model must run.
        AnimatorController c = fighter();
        c.states[2].behaviours = {bad.entry};
        assets().addController(c);
        // Set up before the model is made, so an error logged while the controller is taken over
        // is caught as well.
        LogCapture log;
        makeModel("fighter");
        // Enters the state that carries the bad entry, and the 30 frames after it are enough to
        // leave it again.
        animator->play("Attack");
        rt.run(30);
        EXPECT_TRUE(log.has(bad.expected)) << bad.expected;
        EXPECT_EQ(stateName(), "Idle") << "the controller still runs";
    }
    // Two of the rows name a real probe with a bad field. It must be left out altogether and not
    // run with its defaults, or its notices would appear here.
    EXPECT_TRUE(StateProbe::journal().empty());
}

TEST_F(AnimatorStatesTest, PlayJumpsToTheStateAtOnce) {
    assets().addController(fighter());
    makeModel("fighter");
    // The second argument is a share of the clip: 0.5 starts Walk 0.4 s into its 0.8 s. No tick
    // follows, since the change has to show at once.
    animator->play("Walk", 0.5f);
    EXPECT_TRUE(animator->isInState("Walk"));
    EXPECT_FLOAT_EQ(animator->currentStateInfo().normalizedTime, 0.5f);
    LogCapture log;
    // A name the controller does not have is logged and leaves the current state alone.
    animator->play("Nowhere");
    EXPECT_TRUE(animator->isInState("Walk"));
    EXPECT_TRUE(log.has("state 'Nowhere' does not exist"));
}

TEST_F(AnimatorStatesTest, DisabledOrInactiveAnimatorDoesNotAdvance) {
    assets().addController(fighter());
    makeModel("fighter");
    rt.run(6);
    float before = animator->currentStateInfo().normalizedTime;
    animator->setEnabled(false);
    // Set while the animator is disabled. It has to be remembered but may not start anything yet.
    animator->setTrigger("Attack");
    rt.run(30);
    EXPECT_FLOAT_EQ(animator->currentStateInfo().normalizedTime, before);
    EXPECT_EQ(stateName(), "Idle");
    animator->setEnabled(true);
    // Now the component is enabled and its object inactive, the other way to stop it. The time
    // must still be the one from the start.
    model->setActive(false);
    rt.run(30);
    EXPECT_FLOAT_EQ(animator->currentStateInfo().normalizedTime, before);
    model->setActive(true);
    rt.tick();
    EXPECT_EQ(stateName(), "Attack") << "the trigger waited";
}

TEST_F(AnimatorStatesTest, SwappingTheControllerStartsItAfresh) {
    AnimatorController gun = fighter();
    gun.name = "gun";
    // The controller names no default state, so it begins in the first one listed. The new name
    // tells it apart from the fighter's Idle.
    gun.states[0].name = "GunIdle";
    // Differs from the 4 set below, so the value read after the swap shows that parameters start
    // again from their defaults.
    gun.parameters[0].defaultFloat = 0.25f;
    assets().addController(fighter());
    assets().addController(gun);
    makeModel("fighter");
    animator->setFloat("MovementSpeed", 4);
    rt.tick();
    ASSERT_EQ(stateName(), "Walk");
    animator->setRuntimeAnimatorController({"gun"});
    EXPECT_EQ(animator->runtimeAnimatorController().name, "gun");
    // Again without a tick: the swap itself enters the first state.
    EXPECT_EQ(stateName(), "GunIdle");
    EXPECT_FLOAT_EQ(animator->getFloat("MovementSpeed"), 0.25f);
}

TEST_F(AnimatorStatesTest, UnknownNamesAreWarnedOnceAndChangeNothing) {
    assets().addController(fighter());
    makeModel("fighter");
    LogCapture log;
    for (int i = 0; i < 3; ++i)
        animator->setTrigger("Jump");
    animator->setBool("MovementSpeed", true);
    // Three uses of the unknown name give one line, and the wrong kind gives the other.
    EXPECT_EQ(log.lines.size(), 2u);
    EXPECT_TRUE(log.has("parameter 'Jump' does not exist"));
    EXPECT_TRUE(log.has("parameter 'MovementSpeed' is of another kind"));
    EXPECT_FLOAT_EQ(animator->getFloat("MovementSpeed"), 0);
    EXPECT_FALSE(animator->hasParameter("Jump"));
    EXPECT_TRUE(animator->hasParameter("Hit1"));
}

// An id stands for its name on any controller, whatever the order of its parameters, and is
// looked up again when the controller changes.
TEST_F(AnimatorStatesTest, ParameterIdsFollowTheNameAcrossControllers) {
    AnimatorController gun = fighter();
    gun.name = "gun";
    // Turns the order round, so MovementSpeed moves from index 0 to 4 and isDead from 3 to 1. An
    // index remembered from the first controller would now hit another parameter.
    std::reverse(gun.parameters.begin(), gun.parameters.end());
    assets().addController(fighter());
    assets().addController(gun);
    makeModel("fighter");
    const AnimatorParameterId speed = animator->parameterId("MovementSpeed");
    const AnimatorParameterId dead = animator->parameterId("isDead");
    // Asking again for the same name gives the same id.
    EXPECT_EQ(animator->parameterId("MovementSpeed").value, speed.value);
    EXPECT_NE(dead.value, speed.value);
    animator->setFloat(speed, 4);
    rt.tick();
    EXPECT_EQ(stateName(), "Walk");
    animator->setRuntimeAnimatorController({"gun"});
    // Uses the id obtained under the first controller, without asking for it again.
    animator->setFloat(speed, 3);
    animator->setBool(dead, true);
    EXPECT_FLOAT_EQ(animator->getFloat("MovementSpeed"), 3);
    EXPECT_TRUE(animator->getBool(dead));
    EXPECT_TRUE(animator->getBool("isDead"));
    // After the reversal Combo stands at index 0, where MovementSpeed used to be, so a stale index
    // for the speed would end up here.
    EXPECT_EQ(animator->getInteger("Combo"), 0) << "no other parameter written";
    // Set back to 0 before the tick, because at 3 the fighter could leave Idle for Walk, and
    // Attack is only reached from Idle.
    animator->setFloat(speed, 0);
    animator->setTrigger(animator->parameterId("Attack"));
    rt.tick();
    EXPECT_EQ(stateName(), "Attack");
}

TEST_F(AnimatorStatesTest, ParameterIdsWarnAsTheirNames) {
    assets().addController(fighter());
    makeModel("fighter");
    LogCapture log;
    // An id is handed out even for a name the controller does not have. The warning comes when it
    // is used.
    const AnimatorParameterId jump = animator->parameterId("Jump");
    for (int i = 0; i < 3; ++i)
        animator->setTrigger(jump);
    animator->setBool(animator->parameterId("MovementSpeed"), true);
    // An id that was never asked for stands for an empty name and is warned about like any other
    // unknown one.
    animator->setFloat(AnimatorParameterId{}, 1);
    // One line for each of the three bad ids, however often it was used.
    EXPECT_EQ(log.lines.size(), 3u);
    EXPECT_TRUE(log.has("parameter 'Jump' does not exist"));
    EXPECT_TRUE(log.has("parameter 'MovementSpeed' is of another kind"));
    EXPECT_TRUE(log.has("parameter '' does not exist"));
    EXPECT_FLOAT_EQ(animator->getFloat("MovementSpeed"), 0);
    // Reading through an unknown id gives false.
    EXPECT_FALSE(animator->getBool(jump));
}

TEST_F(AnimatorStatesTest, MissingControllerIsOneErrorAndAnInertAnimator) {
    LogCapture log;
    makeModel("nowhere");
    rt.run(5);
    // Parameters can still be set without a controller. The call must simply have no effect.
    animator->setTrigger("Attack");
    EXPECT_FALSE(animator->hasController());
    EXPECT_EQ(animator->currentClip(), nullptr);
    int errors = 0;
    // Counts only this message, since the content code logs a line of its own about where it
    // looked.
    for (const auto& l : log.lines)
        errors += l.find("Animator on 'model': no animator controller named 'nowhere'") !=
                  std::string::npos;
    EXPECT_EQ(errors, 1) << "reported once, not every frame";
    EXPECT_TRUE(log.has("controllers/nowhere.json")) << "content says where it looked";
}

}  // namespace
