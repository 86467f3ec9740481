// The animator keeps whether each transition's conditions hold as its parameters change; these
// tests drive random controllers with random parameter writes and check every frame's choice
// against a plain reading of the controller: every transition in order, every condition read.
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <random>

#include "tests/anim/anim_fixture.h"

using namespace animtest;

namespace {

// Each seed builds a random controller, binds it to a new model and sets up PlainReading as a
// simple model of the same controller. In each frame the same random writes, and now and then a
// play or a rebind, go to both; then the plain reading picks a transition, the runtime ticks once,
// and state, time and parameters must agree. The plain side has to choose before the tick, from
// the time reached by the previous one. All randomness comes from one generator, so a failing seed
// can be repeated.
constexpr float kStep = 0.125f;  // a power of two, so normalised times compare exactly
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

const std::vector<std::string> kStates = {"A", "B", "C", "D"};
// Several values equal a threshold, to hit the edges of the comparisons. -0 equals 0, and NaN
// fails Greater, Less and Equals but satisfies NotEqual.
const std::vector<float> kValues = {-1.0f, -0.0f, 0.0f, 0.5f, 1.0f, 2.0f, kNaN};
const std::vector<float> kThresholds = {0.0f, 0.5f, 1.0f};

// One parameter's current value. The type tells which member counts: f for Float, i for Int, b for
// both Bool and Trigger.
struct Held {
    AnimatorParameterType type;
    float f = 0;
    int i = 0;
    bool b = false;
};

// What the animator's parameters should hold, and the controller read the plain way.
class PlainReading {
  public:
    // Keeps a reference, so the controller must outlive this object.
    explicit PlainReading(const AnimatorController& c) : c_(c) { reset(); }

    // Back to the controller's defaults, as when it is bound afresh; triggers that were set are
    // lost.
    void reset() {
        values_.clear();
        for (const auto& p : c_.parameters)
            values_[p.name] = {p.type, p.defaultFloat, p.defaultInt, p.defaultBool};
    }
    // Throws on an unknown name, where the map's own operator[] would quietly add a parameter.
    Held& operator[](const std::string& name) { return values_.at(name); }
    const std::map<std::string, Held>& values() const { return values_; }

    // The state the next step switches to, if any, from `state` at normalised time
    // `playedTo`; consumes the triggers of the transition taken.
    std::optional<std::string> next(const std::string& state, float playedTo) {
        // Two passes over the list: transitions from any state come first, even if they are listed
        // after the state's own. Within a pass the first match wins.
        for (bool any : {true, false})
            for (const auto& t : c_.transitions) {
                if (t.fromAnyState() != any || (!any && t.from != state)) continue;
                // The flag matters only for transitions from any state; one written from A to A is
                // free to restart A.
                if (any && !t.canTransitionToSelf && t.to == state) continue;
                if (!holds(t)) continue;
                // The exit time is inclusive and the time is not wrapped: with steps of 0.125, an
                // exit time of 0.5 is met after four frames and stays met until the state changes.
                if (t.hasExitTime && !(playedTo >= t.exitTime)) continue;
                // Only the transition taken uses up its triggers; one that was passed over leaves
                // them set. at() can't throw here, because holds() has already refused unknown
                // parameters.
                for (const auto& c : t.conditions)
                    if (values_.at(c.parameter).type == AnimatorParameterType::Trigger)
                        values_.at(c.parameter).b = false;
                return t.to;
            }
        return std::nullopt;
    }

  private:
    // All conditions must hold, so an empty list holds and leaves the choice to the exit time.
    bool holds(const AnimatorTransition& t) const {
        for (const auto& c : t.conditions) {
            auto it = values_.find(c.parameter);
            // A missing parameter fails any condition, IfNot included; it is not read as false.
            if (it == values_.end()) return false;
            const Held& v = it->second;
            // Thresholds are floats, so an int is compared as one. For bools and triggers n is
            // worked out but not used.
            const float n = v.type == AnimatorParameterType::Int ? static_cast<float>(v.i) : v.f;
            bool ok = false;
            switch (c.mode) {
                case ConditionMode::If:
                    ok = v.b;
                    break;
                case ConditionMode::IfNot:
                    ok = !v.b;
                    break;
                case ConditionMode::Greater:
                    ok = n > c.threshold;
                    break;
                case ConditionMode::Less:
                    ok = n < c.threshold;
                    break;
                case ConditionMode::Equals:
                    ok = n == c.threshold;
                    break;
                case ConditionMode::NotEqual:
                    ok = n != c.threshold;
                    break;
            }
            if (!ok) return false;
        }
        return true;
    }

    const AnimatorController& c_;
    std::map<std::string, Held> values_;
};

class TransitionChoiceTest : public AnimatorTest {
  protected:
    void SetUp() override {
        AnimatorTest::SetUp();
        // All states share this clip. At a length of 1 s, seconds and normalised time are the same
        // number.
        assets().addClip(clip("second", 1.0f, false));
    }

    // The vector must not be empty, or size() - 1 wraps round. The result refers into the vector,
    // so when a temporary is passed it has to be used or copied within the same statement.
    template <class T>
    const T& pick(const std::vector<T>& from) {
        return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(random)];
    }
    bool chance(double p) { return std::bernoulli_distribution(p)(random); }

    // Two triggers, two bools, a float and an int with random defaults; transitions from
    // any state and from each state with one or two suitable conditions (now and then on a
    // parameter that does not exist), some with an exit time, some with none.
    AnimatorController randomController() {
        AnimatorController c;
        c.name = "random";
        using T = AnimatorParameterType;
        for (auto [name, type] : std::vector<std::pair<std::string, T>>{{"t1", T::Trigger},
                                                                        {"t2", T::Trigger},
                                                                        {"b1", T::Bool},
                                                                        {"b2", T::Bool},
                                                                        {"f", T::Float},
                                                                        {"n", T::Int}}) {
            AnimatorParameter p = parameter(name, type);
            p.defaultBool = type == T::Bool && chance(0.5);
            p.defaultFloat = type == T::Float ? pick(kValues) : 0;
            // Maps the thresholds 0, 0.5 and 1 to -1, 0 and 1, so an int can equal two of the
            // thresholds but never 0.5.
            p.defaultInt = type == T::Int ? static_cast<int>(pick(kThresholds) * 2) - 1 : 0;
            c.parameters.push_back(p);
        }
        for (const auto& s : kStates)
            c.states.push_back(state(s, "second"));
        auto condition = [&] {
            // The two branches differ in kind, so the result is a temporary copy, which the
            // reference keeps alive to the end of the lambda.
            const AnimatorParameter& p =
                chance(0.05) ? parameter("missing", T::Bool) : pick(c.parameters);
            if (p.type == T::Bool || p.type == T::Trigger)
                return when(p.name, chance(0.7) ? ConditionMode::If : ConditionMode::IfNot);
            return when(
                p.name,
                pick(std::vector<ConditionMode>{ConditionMode::Greater, ConditionMode::Less,
                                                ConditionMode::Equals, ConditionMode::NotEqual}),
                pick(kThresholds));
        };
        const int count = std::uniform_int_distribution<int>(4, 14)(random);
        for (int i = 0; i < count; ++i) {
            const std::string from =
                chance(0.4) ? std::string(AnimatorTransition::kAnyState) : pick(kStates);
            AnimatorTransition t = transition(from, pick(kStates));
            // The lower bound is 0 in 15% of cases and 1 otherwise, so about one transition in
            // twenty has no conditions.
            const int conditions =
                std::uniform_int_distribution<int>(chance(0.15) ? 0 : 1, 2)(random);
            for (int k = 0; k < conditions; ++k)
                t.conditions.push_back(condition());
            // Without conditions an exit time is forced, because a transition with neither is a
            // validation error.
            t.hasExitTime = t.conditions.empty() || chance(0.25);
            t.exitTime = pick(std::vector<float>{0.5f, 1.0f});
            t.canTransitionToSelf = chance(0.5);
            c.transitions.push_back(t);
        }
        return c;
    }

    // One random write to a parameter, made on the animator and on the plain reading.
    void writeSomething(PlainReading& plain) {
        // Both names refer to the entry inside the map, the same one that v changes below; only
        // its type is read through value, and that stays fixed.
        const auto& [name, value] = *std::next(
            plain.values().begin(), std::uniform_int_distribution<long>(
                                        0, static_cast<long>(plain.values().size()) - 1)(random));
        Held& v = plain[name];
        switch (value.type) {
            case AnimatorParameterType::Trigger:
                // Triggers are also reset at times, so a pending one can be withdrawn before any
                // transition uses it.
                v.b = chance(0.7);
                if (v.b)
                    animator->setTrigger(name);
                else
                    animator->resetTrigger(name);
                break;
            case AnimatorParameterType::Bool:
                v.b = chance(0.5);
                animator->setBool(name, v.b);
                break;
            case AnimatorParameterType::Float:
                v.f = pick(kValues);
                animator->setFloat(name, v.f);
                break;
            case AnimatorParameterType::Int:
                v.i = static_cast<int>(pick(kThresholds) * 2) - 1;
                animator->setInteger(name, v.i);
                break;
        }
    }

    // Reseeded for each seed. Every draw shifts those that follow, so adding or reordering draws
    // changes the sequences of all seeds.
    std::mt19937 random;
};

TEST_F(TransitionChoiceTest, EveryFrameTakesTheTransitionAPlainReadingTakes) {
    int switches = 0, frames = 0;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        random.seed(seed);
        const AnimatorController c = randomController();
        // The controller has to be added before makeModel asks for it by name.
        assets().addController(c);
        makeModel("random");
        PlainReading plain(c);
        std::string state = kStates.front();
        float playedTo = 0;  // normalised time the state has played to
        for (int frame = 0; frame < 200; ++frame, ++frames) {
            SCOPED_TRACE("frame " + std::to_string(frame));
            const int writes = std::uniform_int_distribution<int>(0, 3)(random);
            for (int w = 0; w < writes; ++w)
                writeSomething(plain);
            // Done before the choice below, so a state just started by play() can be left again in
            // the same frame, judged at time 0.
            if (chance(0.03)) {
                state = pick(kStates);
                playedTo = 0;
                animator->play(state);
            }
            if (chance(0.01)) {
                // The same controller bound afresh: defaults back, the default state.
                animator->setRuntimeAnimatorController(animator->runtimeAnimatorController());
                plain.reset();
                state = kStates.front();
                playedTo = 0;
            }
            // Asked once per frame: at most one transition is taken, even if the new state could
            // be left at once.
            if (const auto to = plain.next(state, playedTo)) {
                ++switches;
                state = *to;
                playedTo = 0;
            }
            rt.tick(kStep);
            // The step is added after a switch too, so a state entered this frame already stands
            // at 0.125. Sums of 0.125 are exact in a float up to the 25 reached here, which allows
            // ASSERT_EQ on the time.
            playedTo += kStep;
            ASSERT_EQ(animator->currentStateInfo().name, state);
            ASSERT_EQ(animator->currentStateInfo().normalizedTime, playedTo);
            // Comparing the parameters each frame catches a trigger wrongly kept or used up at
            // once, not only when it later sways a choice.
            for (const auto& [name, v] : plain.values()) {
                // NaN is unequal to itself, so two NaNs need a case of their own.
                if (v.type == AnimatorParameterType::Float)
                    ASSERT_TRUE(animator->getFloat(name) == v.f ||
                                (std::isnan(v.f) && std::isnan(animator->getFloat(name))))
                        << name;
                else if (v.type == AnimatorParameterType::Int)
                    ASSERT_EQ(animator->getInteger(name), v.i) << name;
                else
                    ASSERT_EQ(animator->getBool(name), v.b) << name;
            }
        }
        // Removes this seed's model, so its animator doesn't run on beside the next one in the
        // same runtime.
        rt.destroyImmediate(root);
    }
    // The sequences are worth something only if they switch often and also stay put.
    EXPECT_GT(switches, frames / 20);
    // A full run has 40 * 200 = 8000 frames, so there must be more than 400 and fewer than 4000
    // switches.
    EXPECT_LT(switches, frames / 2);
}

}  // namespace
