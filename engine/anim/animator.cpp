/*
 * Plays an animator controller on a game object: it keeps parameters, picks transitions, advances
 * the current state's time, and applies root motion, behaviours and clip events. Binding resolves
 * the controller's names to indices once, and later calls rebind when the controller name has
 * changed. Each advance enters a pending state, tries one transition, then steps time. Callbacks
 * may switch state, swap the controller or destroy the animator, so code that calls out holds the
 * binding and compares it and a state serial number afterwards.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator_system.h"
#include "engine/anim/state_machine_behaviour.h"
#include "engine/core/field_rules.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/core/runtime.h"
#include "engine/math/mathf.h"
#include "engine/math/same_bits.h"

namespace qv {

namespace {
// A step that spans more passes of a looping clip fires the events of its last ones only.
constexpr int kMaxPassesPerStep = 4;
}  // namespace

// The controller resolved for this animator: clips, own behaviour instances, transitions
// with their parameter indices. Held by shared pointer so a swap during a callback cannot
// pull it away from under the running step.
struct Animator::Binding {
    // Lies at the same index as its state in the controller. The clip is null when the state names
    // none or it could not be found.
    struct State {
        std::shared_ptr<const AnimationClip> clip;
        std::vector<std::unique_ptr<StateMachineBehaviour>> behaviours;
    };
    struct Condition {
        int param = -1;  // -1: an unknown parameter, which never holds
        ConditionMode mode = ConditionMode::If;
        float threshold = 0;
    };
    struct Transition {
        // Points into the controller's own transition list, so it is valid only as long as the
        // binding holds the controller.
        const AnimatorTransition* def = nullptr;
        int to = -1;
        std::vector<Condition> conditions;
        size_t group = 0;  // 0: from any state; s + 1: from state s
    };
    std::shared_ptr<const AnimatorController> controller;
    std::vector<State> states;
    std::vector<Transition> transitions;
    // Indices into `transitions`, each group in authored order.
    std::vector<size_t> anyState;
    // Indexed by the state being left.
    std::vector<std::vector<size_t>> fromState;
    // Per parameter, the transitions whose conditions read it.
    std::vector<std::vector<size_t>> readers;
};

void Animator::describe(TypeBuilder<Animator>& t) {
    t.base<Behaviour>();
    t.field("controller", &Animator::controller)
        .field("applyRootMotion", &Animator::applyRootMotion)
        .field("speed", &Animator::speed, rules::between(-100, 100));
}

void Animator::awake() {
    AnimatorSystem::of(runtime()).add(*this);
}

// ---- binding ---------------------------------------------------------------------------

bool Animator::ensureBound() {
    // A failed attempt counts as tried, so a missing controller is not looked up and logged again
    // on each call, only after the name changes.
    if (!bindTried_ || boundName_ != controller.name) bind();
    return binding_ != nullptr;
}

// Drops everything tied to the previous controller before looking up the new one, so each early
// return leaves the animator plainly unbound, with no state and no parameters.
void Animator::bind() {
    bindTried_ = true;
    boundName_ = controller.name;
    binding_.reset();
    params_.clear();
    paramById_.clear();
    holds_.clear();
    holding_.clear();
    state_ = -1;
    entered_ = false;
    fade_ = {};
    // Tells a step or callback loop still running further up the stack that the state it was
    // working on is gone.
    ++stateSerial_;
    if (controller.empty()) return;
    AnimatorSystem& sys = AnimatorSystem::of(runtime());
    auto ctrl = sys.controller(controller.name);
    std::string where = "Animator on '" + gameObject()->name + "'";
    if (!ctrl) {
        log::error(where + ": no animator controller named '" + controller.name + "'");
        return;
    }
    auto b = std::make_shared<Binding>();
    b->controller = ctrl;
    // Parameters keep the controller's order and start at their defaults. Conditions and the id
    // cache refer to them by position, so this list must not be reordered while bound.
    for (const auto& p : ctrl->parameters)
        params_.push_back({p.name, p.type, p.defaultFloat, p.defaultInt, p.defaultBool});
    for (const auto& s : ctrl->states) {
        Binding::State bs;
        if (!s.clip.empty()) {
            bs.clip = sys.clip(s.clip.name);
            if (!bs.clip)
                log::error(where + ": state '" + s.name + "' of controller '" + ctrl->name +
                           "' names the missing clip '" + s.clip.name + "'");
        }
        for (const auto& entry : s.behaviours) {
            std::string error;
            if (auto behaviour = StateBehaviourTypes::create(entry, error))
                bs.behaviours.push_back(std::move(behaviour));
            else
                log::error(where + ": state '" + s.name + "': " + error);
        }
        // The state is added even if its clip or a behaviour is missing, because state indices
        // must match the controller's.
        b->states.push_back(std::move(bs));
    }
    b->fromState.resize(ctrl->states.size());
    b->readers.resize(params_.size());
    for (const auto& tr : ctrl->transitions) {
        Binding::Transition bt{&tr, ctrl->stateIndex(tr.to), {}};
        // A transition to or from an unknown state is left out, so a slot counts bound transitions
        // and can differ from the position in the controller's list.
        if (bt.to < 0) continue;
        const int from = tr.fromAnyState() ? -1 : ctrl->stateIndex(tr.from);
        if (!tr.fromAnyState() && from < 0) continue;
        const size_t slot = b->transitions.size();
        // Any state gives from = -1 and group 0; leaving state 2 gives group 3.
        bt.group = static_cast<size_t>(from + 1);
        for (const auto& c : tr.conditions) {
            int index = -1;
            for (size_t i = 0; i < params_.size(); ++i)
                if (params_[i].name == c.parameter) index = static_cast<int>(i);
            bt.conditions.push_back({index, c.mode, c.threshold});
            if (index >= 0) {
                auto& readers = b->readers[static_cast<size_t>(index)];
                // Slots are handed out in rising order, so looking at the last entry is enough to
                // list a transition once when several of its conditions read the same parameter.
                if (readers.empty() || readers.back() != slot) readers.push_back(slot);
            }
        }
        b->transitions.push_back(std::move(bt));
        if (from < 0)
            b->anyState.push_back(slot);
        else
            b->fromState[static_cast<size_t>(from)].push_back(slot);
    }
    // Must be set before the loop below, since conditionsHold and setHolds read the transitions
    // through it.
    binding_ = std::move(b);
    // All flags start false and all counts at zero, so the setHolds calls below count each
    // transition that already holds under the default values.
    holds_.assign(binding_->transitions.size(), false);
    holding_.assign(ctrl->states.size() + 1, 0);
    for (size_t i = 0; i < holds_.size(); ++i)
        setHolds(i, conditionsHold(i));
    state_ = ctrl->defaultStateIndex();
    // Only the start position is set here. The state's behaviours are told of the entry by the
    // next advance, through enterPending.
    stateTime_ = lastFrom_ = lastTo_ = 0;
}

void Animator::setRuntimeAnimatorController(const ControllerRef& next) {
    // Binds at once, even for the same controller name, which puts the parameters and the state
    // back to their defaults.
    controller = next;
    bind();
}

bool Animator::hasController() {
    return ensureBound() && state_ >= 0;
}

// ---- parameters ------------------------------------------------------------------------

void Animator::warnOnce(const std::string& key, const std::string& line) {
    // The set of keys outlives a rebind, so the same key stays silent after a controller swap as
    // well.
    if (warned_.insert(key).second) log::warn("Animator on '" + gameObject()->name + "': " + line);
}

// Finds a parameter by name and checks its type; with anyFlag a Bool and a Trigger stand in for
// each other. The returned pointer leads into params_ and is good only until the next bind.
Animator::Param* Animator::param(std::string_view name, AnimatorParameterType type, bool anyFlag) {
    if (!ensureBound()) {
        warnOnce("", "is not playing an animator controller");
        return nullptr;
    }
    for (auto& p : params_) {
        if (p.name != name) continue;
        bool flag =
            p.type == AnimatorParameterType::Bool || p.type == AnimatorParameterType::Trigger;
        if (p.type == type || (anyFlag && flag)) return &p;
        warnOnce(std::string(name), "parameter '" + std::string(name) + "' is of another kind");
        return nullptr;
    }
    warnOnce(std::string(name), "parameter '" + std::string(name) + "' does not exist");
    return nullptr;
}

// Same result as the lookup by name, but the position is cached per id. A cache entry is -2 before
// the first lookup, -1 if this controller lacks the name, and otherwise an index into params_.
// Binding clears the cache, as positions differ between controllers.
Animator::Param* Animator::param(AnimatorParameterId id, AnimatorParameterType type, bool anyFlag) {
    constexpr int kNotLookedUp = -2;
    if (ensureBound() && id.value >= 0) {
        const auto slot = static_cast<size_t>(id.value);
        if (slot >= paramById_.size()) paramById_.resize(slot + 1, kNotLookedUp);
        int& index = paramById_[slot];
        if (index == kNotLookedUp) {
            const std::string& name = AnimatorSystem::of(runtime()).parameterName(id);
            const auto found = std::find_if(params_.begin(), params_.end(),
                                            [&](const Param& p) { return p.name == name; });
            index = found == params_.end() ? -1 : static_cast<int>(found - params_.begin());
        }
        if (index >= 0) {
            Param& p = params_[static_cast<size_t>(index)];
            const bool flag =
                p.type == AnimatorParameterType::Bool || p.type == AnimatorParameterType::Trigger;
            if (p.type == type || (anyFlag && flag)) return &p;
        }
    }
    // Not found or of another kind: the name's own warning.
    return param(AnimatorSystem::of(runtime()).parameterName(id), type, anyFlag);
}

void Animator::changed(const Param& p) {
    // The position comes from pointer arithmetic, so the argument must be an element of params_
    // and not a copy.
    const auto index = static_cast<size_t>(&p - params_.data());
    for (size_t t : binding_->readers[index])
        setHolds(t, conditionsHold(t));
}

void Animator::setHolds(size_t transition, bool holds) {
    // Counting only real flips keeps each group's count equal to the number of its transitions
    // that hold; tryTransition skips a group whose count is zero.
    if (static_cast<bool>(holds_[transition]) == holds) return;
    holds_[transition] = holds;
    int& count = holding_[binding_->transitions[transition].group];
    count += holds ? 1 : -1;
}

// A write that keeps the value's bits changes no condition, so it is not looked at again
// (the game sets some parameters every frame).
void Animator::setTrigger(std::string_view name) {
    // The flag stays up until a transition with this trigger among its conditions is taken, or
    // until resetTrigger lowers it.
    if (Param* p = param(name, AnimatorParameterType::Trigger)) writeFlag(*p, true);
}
void Animator::resetTrigger(std::string_view name) {
    if (Param* p = param(name, AnimatorParameterType::Trigger)) writeFlag(*p, false);
}
void Animator::setBool(std::string_view name, bool value) {
    if (Param* p = param(name, AnimatorParameterType::Bool)) writeFlag(*p, value);
}
void Animator::setFloat(std::string_view name, float value) {
    writeFloat(param(name, AnimatorParameterType::Float), value);
}
void Animator::writeFloat(Param* p, float value) {
    // Accepts the null of a failed lookup, which has already been warned about. Comparing bits
    // lets a repeated NaN count as unchanged, which == would not.
    if (!p || sameBits(p->f, value)) return;
    p->f = value;
    changed(*p);
}
void Animator::setInteger(std::string_view name, int value) {
    Param* p = param(name, AnimatorParameterType::Int);
    if (!p || p->i == value) return;
    p->i = value;
    changed(*p);
}

void Animator::writeFlag(Param& p, bool value) {
    if (p.b == value) return;
    p.b = value;
    changed(p);
}

bool Animator::getBool(std::string_view name) {
    // Triggers can be read as well; a parameter that is missing or of another kind reads false.
    Param* p = param(name, AnimatorParameterType::Bool, true);
    return p && p->b;
}
float Animator::getFloat(std::string_view name) {
    Param* p = param(name, AnimatorParameterType::Float);
    return p ? p->f : 0.0f;
}
int Animator::getInteger(std::string_view name) {
    Param* p = param(name, AnimatorParameterType::Int);
    return p ? p->i : 0;
}
AnimatorParameterId Animator::parameterId(std::string_view name) {
    return AnimatorSystem::of(runtime()).parameterId(name);
}
void Animator::setTrigger(AnimatorParameterId id) {
    if (Param* p = param(id, AnimatorParameterType::Trigger)) writeFlag(*p, true);
}
void Animator::setBool(AnimatorParameterId id, bool value) {
    if (Param* p = param(id, AnimatorParameterType::Bool)) writeFlag(*p, value);
}
void Animator::setFloat(AnimatorParameterId id, float value) {
    writeFloat(param(id, AnimatorParameterType::Float), value);
}
bool Animator::getBool(AnimatorParameterId id) {
    Param* p = param(id, AnimatorParameterType::Bool, true);
    return p && p->b;
}

bool Animator::hasParameter(std::string_view name) {
    // The result can be ignored: after a failed bind the parameter list is empty and the answer is
    // false. Unlike the getters, this gives no warning.
    ensureBound();
    return std::any_of(params_.begin(), params_.end(),
                       [&](const Param& p) { return p.name == name; });
}

// ---- state -----------------------------------------------------------------------------

float Animator::stateLength() const {
    // Needs a bound controller and a current state. The fallback of 1 second lets callers divide
    // by the length even for a state without a clip.
    const auto& clip = binding_->states[static_cast<size_t>(state_)].clip;
    return clip && clip->length > 0 ? clip->length : 1.0f;
}

bool Animator::stateLoops() const {
    const AnimatorState& def = binding_->controller->states[static_cast<size_t>(state_)];
    // The state's own setting wins over the clip's flag. A state that defers to a clip it does not
    // have does not loop.
    if (def.loop != StateLoop::FromClip) return def.loop == StateLoop::Loop;
    const auto& clip = binding_->states[static_cast<size_t>(state_)].clip;
    return clip && clip->loop;
}

AnimatorStateInfo Animator::currentStateInfo() {
    AnimatorStateInfo info;
    if (!ensureBound() || state_ < 0) return info;
    const AnimatorState& def = binding_->controller->states[static_cast<size_t>(state_)];
    info.name = def.name;
    info.length = stateLength();
    // Not wrapped: 5 seconds into a looping 2 second clip reads 2.5, the middle of the third pass.
    info.normalizedTime = static_cast<float>(stateTime_ / info.length);
    info.speed = def.speed;
    info.loop = stateLoops();
    return info;
}

const AnimationClip* Animator::currentClip() {
    if (!ensureBound() || state_ < 0) return nullptr;
    return binding_->states[static_cast<size_t>(state_)].clip.get();
}

float Animator::currentClipTime() {
    if (!currentClip()) return 0;
    float length = stateLength();
    float t = static_cast<float>(stateTime_);
    // At 5 seconds into a 2 second clip this gives 1 when looping and 2, the held end, when not.
    return stateLoops() ? mathf::repeat(t, length) : mathf::clamp(t, 0.0f, length);
}

PoseBlend Animator::poseBlend() {
    PoseBlend blend;
    if (const AnimationClip* clip = currentClip())
        blend.now = clip->keysAt(currentClipTime(), stateLoops());
    if (!fade_.clip || fade_.duration <= 0) return blend;
    // The outgoing clip is sampled at its own time, which step keeps advancing, so it goes on
    // moving while it fades out. The blend points into the keys of both clips and should be read
    // before the state changes.
    blend.before = fade_.clip->keysAt(static_cast<float>(fade_.time), fade_.loop);
    blend.fading = true;
    blend.fade = fade_.elapsed / fade_.duration;
    return blend;
}

Pose Animator::pose() {
    return poseBlend().pose();
}

void Animator::play(std::string_view stateName, float normalizedTime) {
    if (!ensureBound()) {
        warnOnce("", "is not playing an animator controller");
        return;
    }
    int index = binding_->controller->stateIndex(stateName);
    if (index < 0) {
        warnOnce("state:" + std::string(stateName),
                 "state '" + std::string(stateName) + "' does not exist");
        return;
    }
    // Starts the state afresh even if it is already the current one, with no fade.
    switchTo(index, normalizedTime, 0);
}

void Animator::switchTo(int state, float normalizedTime, float fadeSeconds) {
    auto keep = binding_;
    Ref<Animator> self(this);
    // Raised before any callback runs, so a switch made inside onStateExit gets a later number and
    // this outer call can tell that it was overtaken.
    unsigned serial = ++stateSerial_;
    // A state whose entry was not announced gets no exit call either.
    if (entered_ && state_ >= 0) {
        AnimatorStateInfo info = currentStateInfo();
        for (auto& b : keep->states[static_cast<size_t>(state_)].behaviours) {
            b->onStateExit(*this, info);
            // A behaviour may have switched, swapped or destroyed: that wins.
            if (!self || binding_ != keep || stateSerial_ != serial) return;
        }
    }
    const auto& oldClip = state_ >= 0 ? keep->states[static_cast<size_t>(state_)].clip : nullptr;
    if (fadeSeconds > 0 && oldClip) {
        // Must run before state_ changes, since the loop flag and clip time are read from the
        // state being left. A switch during a fade replaces that fade and starts from the current
        // clip alone.
        fade_ = {oldClip, stateLoops(), currentClipTime(), 0, fadeSeconds};
    } else {
        fade_ = {};
    }
    state_ = state;
    // The length is now the new state's: 0.5 in a 2 second clip starts at 1 second.
    stateTime_ = normalizedTime * stateLength();
    // An empty interval, so a looping state has crossed no exit time below 1 until it has been
    // stepped.
    lastFrom_ = lastTo_ = normalizedTime;
    entered_ = false;
    enterPending();
}

void Animator::enterPending() {
    if (entered_ || state_ < 0) return;
    // Set before the callbacks, so a behaviour that switches state from onStateEnter causes a
    // proper exit call and this entry is not announced again.
    entered_ = true;
    auto keep = binding_;
    Ref<Animator> self(this);
    unsigned serial = stateSerial_;
    AnimatorStateInfo info = currentStateInfo();
    for (auto& b : keep->states[static_cast<size_t>(state_)].behaviours) {
        b->onStateEnter(*this, info);
        if (!self || binding_ != keep || stateSerial_ != serial) return;
    }
}

// ---- transitions -----------------------------------------------------------------------

bool Animator::conditionsHold(size_t transition) const {
    for (const Binding::Condition& c : binding_->transitions[transition].conditions) {
        if (c.param < 0) return false;
        const Param& p = params_[static_cast<size_t>(c.param)];
        // Whole numbers are compared as floats, because the threshold is a float.
        float v = p.type == AnimatorParameterType::Int ? static_cast<float>(p.i) : p.f;
        bool holds = false;
        switch (c.mode) {
            case ConditionMode::If:
                holds = p.b;
                break;
            case ConditionMode::IfNot:
                holds = !p.b;
                break;
            case ConditionMode::Greater:
                holds = v > c.threshold;
                break;
            case ConditionMode::Less:
                holds = v < c.threshold;
                break;
            case ConditionMode::Equals:
                holds = v == c.threshold;
                break;
            case ConditionMode::NotEqual:
                holds = v != c.threshold;
                break;
        }
        if (!holds) return false;
    }
    // All conditions must hold. A transition without conditions therefore holds from the start and
    // is governed by its exit time, if it has one.
    return true;
}

bool Animator::exitTimeReached(float exitTime) const {
    // An exit time of 1 or more counts total passes even in a looping state: 2.5 is reached midway
    // through the third pass.
    if (!stateLoops() || exitTime >= 1) return lastTo_ >= exitTime;
    // Looping: once per pass, in the step that crosses the fraction.
    return std::floor(lastTo_ - exitTime) > std::floor(lastFrom_ - exitTime);
}

bool Animator::tryTransition() {
    auto keep = binding_;
    // Whether each transition's conditions hold is kept up to date as parameters change, and
    // how many hold in each group, so a frame in which nothing is set costs next to nothing.
    auto attempt = [&](size_t slot, bool anyState) {
        if (!holds_[slot]) return false;
        const Binding::Transition& t = keep->transitions[slot];
        if (anyState && !t.def->canTransitionToSelf && t.to == state_) return false;
        if (t.def->hasExitTime && !exitTimeReached(t.def->exitTime)) return false;
        // Triggers are used up only by the transition that is taken, and before the switch, so a
        // behaviour called by it may raise them again. The index is valid here, because a
        // transition with an unknown parameter does not hold.
        for (const Binding::Condition& c : t.conditions) {
            Param& p = params_[static_cast<size_t>(c.param)];
            if (p.type == AnimatorParameterType::Trigger) writeFlag(p, false);
        }
        switchTo(t.to, 0, t.def->duration);
        return true;
    };
    // Transitions from any state go first, each group in authored order, and at most one is taken
    // per call.
    if (holding_[0] > 0)
        for (size_t slot : keep->anyState)
            if (attempt(slot, true)) return true;
    if (holding_[static_cast<size_t>(state_) + 1] > 0)
        for (size_t slot : keep->fromState[static_cast<size_t>(state_)])
            if (attempt(slot, false)) return true;
    return false;
}

// ---- stepping --------------------------------------------------------------------------

void Animator::advance(float dt) {
    // The transition is tried before the step, so exit times are judged on the interval of the
    // previous step, and a newly entered state already plays this frame's time.
    if (!ensureBound() || state_ < 0) return;
    auto keep = binding_;
    Ref<Animator> self(this);
    unsigned serial = stateSerial_;
    enterPending();
    if (!self || binding_ != keep || stateSerial_ != serial) return;
    tryTransition();
    // The serial is left out of this check because a taken transition changes it; the new state
    // should still be stepped.
    if (!self || binding_ != keep || !isActiveAndEnabled()) return;
    step(dt);
}

void Animator::step(float dt) {
    // Keeps the state and definition references below valid while callbacks run.
    auto keep = binding_;
    Ref<Animator> self(this);
    unsigned serial = stateSerial_;
    const Binding::State& state = keep->states[static_cast<size_t>(state_)];
    const AnimatorState& def = keep->controller->states[static_cast<size_t>(state_)];
    const float length = stateLength();
    const bool loop = stateLoops();
    const double from = stateTime_;
    // Both speeds multiply: 0.02 s at animator speed 2 and state speed 0.5 advances 0.02 s. The
    // position is kept unwrapped, so passes can be told apart.
    const double to = from + static_cast<double>(dt) * speed * def.speed;
    stateTime_ = to;
    lastFrom_ = from / length;
    lastTo_ = to / length;

    if (fade_.clip) {
        // A fade follows the animator's speed but not the speed of either state.
        float played = dt * speed;
        fade_.time += played;
        fade_.elapsed += played;
        if (fade_.elapsed >= fade_.duration) fade_ = {};
    }

    std::shared_ptr<const AnimationClip> clip = state.clip;
    if (clip && applyRootMotion && !clip->rootMotion.empty()) {
        // The difference of two accumulated offsets runs smoothly over the loop seam. At 3 units
        // per even 2 second pass, going from 1.9 to 2.1 gives 3.15 - 2.85 = 0.3 and not a jump
        // back. The local rotation turns it to the way the object faces.
        Vec3 delta = clip->rootPositionPlayed(to, loop) - clip->rootPositionPlayed(from, loop);
        Transform* t = transform();
        t->setLocalPosition(t->localPosition() + t->localRotation() * delta);
    }

    if (!state.behaviours.empty()) {
        // Taken after time has moved, so behaviours see the position at the end of this step.
        AnimatorStateInfo info = currentStateInfo();
        for (auto& b : state.behaviours) {
            b->onStateUpdate(*this, info);
            if (!self || binding_ != keep || stateSerial_ != serial) return;
        }
    }
    // Events come last, and are skipped if a behaviour above changed the state or the binding.
    if (clip && !clip->events.empty()) fireEvents(*clip, from, to, loop);
}

void Animator::fireEvents(const AnimationClip& clip, double from, double to, bool loop) {
    struct Due {
        double at;
        size_t index;
    };
    std::vector<Due> due;
    const double length = clip.length;
    if (length <= 0) return;
    if (loop) {
        // Every pass the step touches: each event once per pass, in [from, to). A huge step
        // (a time scale of 1e30) fires only its last few passes, so its work stays bounded.
        const double lastPass = std::floor(to / length);
        const double firstPass =
            std::max(std::floor(from / length), lastPass - (kMaxPassesPerStep - 1));
        // The bound on k also ends the loop when the pass number is so large that adding 1 no
        // longer changes a double.
        for (int k = 0; k < kMaxPassesPerStep && firstPass + k <= lastPass; ++k)
            for (size_t i = 0; i < clip.events.size(); ++i) {
                const double pass = firstPass + k;
                double at = pass * length + clip.events[i].time;
                // The end is left out because the next step starts there, so an event exactly on
                // the border fires once. For length 1, a step from 0.9 to 2.3 fires an event at
                // 0.5 once, at 1.5.
                if (from <= at && at < to) due.push_back({at, i});
            }
    } else {
        // One pass; an event at the very end fires when the clip reaches it.
        double a = std::min(from, length), b = std::min(to, length);
        for (size_t i = 0; i < clip.events.size(); ++i) {
            double at = clip.events[i].time;
            // For length 2 and an event at 2, a step from 1.9 to 2.3 is cut to 1.9..2 and fires
            // it. Later steps begin at 2, so it does not repeat while the end is held.
            if ((a <= at && at < b) || (at >= length && a < length && b >= length))
                due.push_back({at, i});
        }
    }
    if (due.empty()) return;
    // A stable sort keeps events that fall on the same moment in the clip's own order.
    std::stable_sort(due.begin(), due.end(),
                     [](const Due& x, const Due& y) { return x.at < y.at; });

    Ref<Animator> self(this);
    auto keep = binding_;
    unsigned serial = stateSerial_;
    for (const Due& d : due) {
        // Refers into the clip, which the caller must keep alive through the callbacks; step does
        // so with its own shared pointer.
        const AnimationEvent& e = clip.events[d.index];
        gameObject()->sendMessage(e.functionName, e.value(), true);
        // A receiver that switched state, swapped controller, disabled or destroyed the
        // animator ends this clip's events for the frame.
        if (!self || binding_ != keep || stateSerial_ != serial || !isActiveAndEnabled()) return;
    }
}

}  // namespace qv
