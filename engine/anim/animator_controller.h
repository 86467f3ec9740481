#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/reflection.h"

namespace qv {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

// A parameter name as a number (AnimatorSystem::parameterId): the same name has the same id
// on every animator of a runtime, so game code resolves it once and skips the name compare.
struct AnimatorParameterId {
    int value = -1;  // -1: not resolved
};

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
    static void describe(TypeBuilder<AnimatorParameter>& t);
};

// If / IfNot test bools and triggers; the others compare numbers with the threshold.
enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
    static void describe(TypeBuilder<AnimatorCondition>& t);
};

// A state behaviour placed on a state: its registered type name and field values. Values are
// written as text and read as the field's kind ("true", "2", "0.5", any text).
struct StateBehaviourField {
    std::string name;
    std::string value;
    static void describe(TypeBuilder<StateBehaviourField>& t);
};
struct StateBehaviourEntry {
    std::string type;
    std::vector<StateBehaviourField> fields;
    static void describe(TypeBuilder<StateBehaviourEntry>& t);
};

// Whether a state loops: as its clip says, or forced either way.
enum class StateLoop { FromClip, Loop, Once };

struct AnimatorState {
    std::string name;
    ClipRef clip;  // empty: a state without motion that lasts one second
    float speed = 1;
    StateLoop loop = StateLoop::FromClip;
    std::vector<StateBehaviourEntry> behaviours;
    static void describe(TypeBuilder<AnimatorState>& t);
};

// From a state (or from any state) to a state, when every condition holds and, with an exit
// time, once the source state has played that fraction of its length. Transitions with
// neither conditions nor exit time never fire (they are reported by validate()).
struct AnimatorTransition {
    static constexpr std::string_view kAnyState = "Any State";

    std::string from;  // a state name or "Any State"
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;  // normalised time of the source state
    float duration = 0;  // seconds of cross-fade of the drawn pose; logic switches at once
    bool canTransitionToSelf = true;  // any-state transitions only

    bool fromAnyState() const { return from == kAnyState; }
    static void describe(TypeBuilder<AnimatorTransition>& t);
};

// The state machine of an animator: parameters, states and transitions. Any-state
// transitions are tried before the current state's; within each group, in authored order.
struct AnimatorController {
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;  // empty: the first state

    const AnimatorState* findState(std::string_view stateName) const;
    int stateIndex(std::string_view stateName) const;  // -1 when absent
    const AnimatorParameter* findParameter(std::string_view paramName) const;
    // The default state's index, -1 when there are no states.
    int defaultStateIndex() const;

    // Every problem that makes the controller wrong, each naming the controller and entry:
    // unknown states, parameters or state behaviour types, behaviour fields that do not fit,
    // conditions that do not suit the parameter's kind, duplicate names, transitions that can
    // never fire.
    std::vector<std::string> validate() const;

    static void describe(TypeBuilder<AnimatorController>& t);
};

}  // namespace qv
