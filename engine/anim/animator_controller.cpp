/*
 * Describes the controller data to reflection, finds states and parameters by name, and checks an
 * authored controller for mistakes. The lookups scan the vectors in authored order and stop at the
 * first match, and findState() and defaultStateIndex() both rest on stateIndex(). validate() uses
 * the same lookups to resolve the names that transitions and conditions refer to. It gathers its
 * findings as text and leaves the controller unchanged.
 */
#include "engine/anim/animator_controller.h"

#include <set>

#include "engine/anim/state_machine_behaviour.h"
#include "engine/core/field_rules.h"

namespace qv {

void AnimatorParameter::describe(TypeBuilder<AnimatorParameter>& t) {
    t.field("name", &AnimatorParameter::name)
        .field("type", &AnimatorParameter::type)
        .field("defaultFloat", &AnimatorParameter::defaultFloat)
        .field("defaultInt", &AnimatorParameter::defaultInt)
        .field("defaultBool", &AnimatorParameter::defaultBool);
}

void AnimatorCondition::describe(TypeBuilder<AnimatorCondition>& t) {
    t.field("parameter", &AnimatorCondition::parameter)
        .field("mode", &AnimatorCondition::mode)
        .field("threshold", &AnimatorCondition::threshold);
}

void StateBehaviourField::describe(TypeBuilder<StateBehaviourField>& t) {
    t.field("name", &StateBehaviourField::name).field("value", &StateBehaviourField::value);
}

void StateBehaviourEntry::describe(TypeBuilder<StateBehaviourEntry>& t) {
    t.field("type", &StateBehaviourEntry::type).field("fields", &StateBehaviourEntry::fields);
}

// Speed is the one field here that carries a range rule, -100 to 100; validate() does not look at
// speed.
void AnimatorState::describe(TypeBuilder<AnimatorState>& t) {
    t.field("name", &AnimatorState::name)
        .field("clip", &AnimatorState::clip)
        .field("speed", &AnimatorState::speed, rules::between(-100, 100))
        .field("loop", &AnimatorState::loop)
        .field("behaviours", &AnimatorState::behaviours);
}

void AnimatorTransition::describe(TypeBuilder<AnimatorTransition>& t) {
    t.field("from", &AnimatorTransition::from)
        .field("to", &AnimatorTransition::to)
        .field("conditions", &AnimatorTransition::conditions)
        .field("hasExitTime", &AnimatorTransition::hasExitTime)
        .field("exitTime", &AnimatorTransition::exitTime)
        .field("duration", &AnimatorTransition::duration)
        .field("canTransitionToSelf", &AnimatorTransition::canTransitionToSelf);
}

void AnimatorController::describe(TypeBuilder<AnimatorController>& t) {
    t.field("name", &AnimatorController::name)
        .field("parameters", &AnimatorController::parameters)
        .field("states", &AnimatorController::states)
        .field("transitions", &AnimatorController::transitions)
        .field("defaultState", &AnimatorController::defaultState);
}

// The pointer leads into the states vector, so it holds only until that vector is changed or the
// controller is destroyed.
const AnimatorState* AnimatorController::findState(std::string_view stateName) const {
    int i = stateIndex(stateName);
    return i < 0 ? nullptr : &states[static_cast<size_t>(i)];
}

// Names are compared exactly, case included. When two states share a name, the earlier one is
// found and the later one cannot be reached by name.
int AnimatorController::stateIndex(std::string_view stateName) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

const AnimatorParameter* AnimatorController::findParameter(std::string_view paramName) const {
    for (const auto& p : parameters)
        if (p.name == paramName) return &p;
    return nullptr;
}

// A default name that matches no state also gives -1, even when there are states, so a caller must
// handle -1 for a non-empty controller too.
int AnimatorController::defaultStateIndex() const {
    if (states.empty()) return -1;
    return defaultState.empty() ? 0 : stateIndex(defaultState);
}

std::vector<std::string> AnimatorController::validate() const {
    std::vector<std::string> errors;
    std::string where = "controller '" + name + "'";
    // Names met so far in the current list. Inserting a name that is already there fails, which is
    // how duplicates show: a name used three times is reported twice.
    std::set<std::string, std::less<>> seen;
    for (const auto& p : parameters) {
        if (p.name.empty()) errors.push_back(where + ": a parameter has no name");
        if (!seen.insert(p.name).second)
            errors.push_back(where + ": parameter '" + p.name + "' is defined twice");
    }
    // Emptied between the lists so that a state may share its name with a parameter.
    seen.clear();
    for (const auto& s : states) {
        if (s.name.empty()) errors.push_back(where + ": a state has no name");
        // The name is reserved because fromAnyState() goes by this text alone: a transition
        // leaving a state so named would be taken as one from any state.
        if (s.name == AnimatorTransition::kAnyState)
            errors.push_back(where + ": no state may be called '" +
                             std::string(AnimatorTransition::kAnyState) + "'");
        if (!seen.insert(s.name).second)
            errors.push_back(where + ": state '" + s.name + "' is defined twice");
        for (const auto& b : s.behaviours) {
            std::string problem;
            // Builds the behaviour as a trial and drops the result; on failure the text left in
            // problem becomes the end of the error line.
            if (!StateBehaviourTypes::create(b, problem))
                errors.push_back(where + " state '" + s.name + "': " + problem);
        }
    }
    if (states.empty()) errors.push_back(where + ": has no states");
    // An empty default is valid and means the first state, so only a written name is looked up.
    if (!defaultState.empty() && !findState(defaultState))
        errors.push_back(where + ": default state '" + defaultState + "' does not exist");

    // Transitions have no names, so messages identify them by their position, counted from 0, and
    // by both ends.
    for (size_t i = 0; i < transitions.size(); ++i) {
        const AnimatorTransition& tr = transitions[i];
        std::string at =
            where + " transition " + std::to_string(i) + " (" + tr.from + " -> " + tr.to + ")";
        if (!tr.fromAnyState() && !findState(tr.from))
            errors.push_back(at + ": source state '" + tr.from + "' does not exist");
        // The any-state name gets no exemption here: as a destination it is looked up like an
        // ordinary state name.
        if (!findState(tr.to))
            errors.push_back(at + ": destination state '" + tr.to + "' does not exist");
        if (tr.conditions.empty() && !tr.hasExitTime)
            errors.push_back(at + ": has neither conditions nor an exit time, so it never fires");
        // Zero is accepted and means no cross-fade.
        if (tr.duration < 0) errors.push_back(at + ": duration is negative");
        for (const auto& c : tr.conditions) {
            const AnimatorParameter* p = findParameter(c.parameter);
            if (!p) {
                errors.push_back(at + ": condition on unknown parameter '" + c.parameter + "'");
                // The kind check below reads the parameter's type, so an unknown parameter ends
                // here; the remaining conditions are still checked.
                continue;
            }
            bool flag =
                p->type == AnimatorParameterType::Bool || p->type == AnimatorParameterType::Trigger;
            bool flagMode = c.mode == ConditionMode::If || c.mode == ConditionMode::IfNot;
            // Both sides must be flags or both numbers. Greater on a Bool gives flag true and
            // flagMode false, an error; If on an Int gives false and true, also an error; Less on
            // a Float gives false twice and passes.
            if (flag != flagMode)
                errors.push_back(at + ": condition on '" + c.parameter + "' does not suit a " +
                                 (flag ? "bool or trigger" : "number") + " parameter");
        }
    }
    return errors;
}

}  // namespace qv
