/*
 * Gives components their enabled switch, timed calls and coroutines, mostly by passing requests on
 * to the runtime with this behaviour as the owner. The behaviour itself stores only the enabled
 * flag; timers and routines are kept by the runtime, so stopping or querying them goes through it
 * too.
 */
#include "engine/core/behaviour.h"

#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/core/runtime.h"

namespace qv {

namespace {

// Routines start only on an active object; a start refused is logged.
bool refusedWhileInactive(const Behaviour& behaviour) {
    if (behaviour.gameObject()->activeInHierarchy()) return false;
    log::error("Coroutine couldn't be started because the game object '" + behaviour.name() +
               "' is inactive!");
    return true;
}

}  // namespace

void Behaviour::describe(TypeBuilder<Behaviour>& t) {
    t.field("enabled", &Behaviour::enabled_);
}

void Behaviour::setEnabled(bool on) {
    if (enabled_ == on) return;
    // Set before the refresh, so that the runtime sees the new state when it works out activation.
    enabled_ = on;
    runtime().refreshActivation(*gameObject());
}

void Behaviour::invoke(std::string_view method, float seconds) {
    // The rate of -1 marks a call that does not repeat.
    runtime().invoke(*this, method, seconds, -1);
}

void Behaviour::invokeRepeating(std::string_view method, float seconds, float rate) {
    runtime().invoke(*this, method, seconds, rate);
}

void Behaviour::cancelInvoke() {
    runtime().cancelInvoke(*this);
}
void Behaviour::cancelInvoke(std::string_view method) {
    // An empty name cancels nothing; dropping every timed call takes the overload without a name.
    if (!method.empty()) runtime().cancelInvoke(*this, method);
}
bool Behaviour::isInvoking() const {
    return runtime().isInvoking(*this);
}
bool Behaviour::isInvoking(std::string_view method) const {
    return !method.empty() && runtime().isInvoking(*this, method);
}

RoutineHandle Behaviour::startCoroutine(Routine routine) {
    if (refusedWhileInactive(*this)) return {};
    return runtime().routines().start(*this, std::move(routine));
}

RoutineHandle Behaviour::startCoroutine(std::string_view method, const Value& arg) {
    const TypeInfo* type = types().typeOf(*this);
    const MethodInfo* m = type ? type->method(method) : nullptr;
    // The name is checked before the object's activity, so a wrong name is reported as such even
    // on an inactive object.
    if (!m || !m->isRoutine) {
        log::error("Coroutine '" + std::string(method) + "' couldn't be started on '" + name() +
                   "': no such routine");
        return {};
    }
    // Tested before m->start, so a refused start never creates the routine.
    if (refusedWhileInactive(*this)) return {};
    // The name goes along so that stopCoroutine can find the routine by it; the overload taking a
    // Routine passes none.
    return runtime().routines().start(*this, m->start(type->self(this), arg), std::string(method));
}

void Behaviour::stopCoroutine(RoutineHandle handle) {
    if (handle) runtime().routines().stop(handle.id);
}

void Behaviour::stopCoroutine(std::string_view method) {
    runtime().routines().stopNamed(*this, method);
}

void Behaviour::stopAllCoroutines() {
    runtime().routines().stopAll(*this);
}

}  // namespace qv
