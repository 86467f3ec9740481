/*
 * Runs what is attached to a UI event: invoke() goes through the scene's bindings first, then the
 * listeners added by code. Each binding stores only names and references, so call() finds the
 * component and the method again each time through the type registry and passes the value
 * argumentValue() picks. problem() guards that path: call() uses the results of its lookups
 * unchecked, which holds only because an empty problem() has just proved them. Listeners are told
 * apart by tokens from a counter held in the event.
 */
#include "engine/ui/ui_event.h"

#include <algorithm>

#include "engine/content/object_dump.h"
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace qv {

namespace {

// The first component of the object whose type is or derives from the named one.
Component* componentNamed(const GameObject& go, const std::string& typeName) {
    // An unknown type name and a type that is not a component both give null, the same as an
    // object without the component. problem() therefore checks the type itself first, to give each
    // case its own message.
    const TypeInfo* wanted = types().find(typeName);
    if (!wanted || !wanted->isComponent) return nullptr;
    for (auto& c : go.components()) {
        const TypeInfo* info = types().typeOf(*c);
        // Components are tried in the object's order, so a binding that names a base type gets the
        // first component deriving from it.
        if (info && info->derivesFrom(wanted->cppType)) return c.get();
    }
    return nullptr;
}

}  // namespace

void UiBinding::describe(TypeBuilder<UiBinding>& t) {
    t.field("target", &UiBinding::target);
    t.field("component", &UiBinding::component);
    t.field("method", &UiBinding::method);
    t.field("argument", &UiBinding::argument);
    t.field("boolArgument", &UiBinding::boolArgument);
    t.field("intArgument", &UiBinding::intArgument);
    t.field("floatArgument", &UiBinding::floatArgument);
    t.field("stringArgument", &UiBinding::stringArgument);
    t.field("objectArgument", &UiBinding::objectArgument);
    t.field("objectComponent", &UiBinding::objectComponent);
}

std::string UiBinding::label() const {
    // call() also logs this label when the target is the thing that is missing, so a null target
    // must be handled here.
    std::string where =
        target ? " on '" + hierarchyPath(*target) + "'" : std::string(" (no target)");
    return component + "." + method + where;
}

Value UiBinding::argumentValue(const Value& eventValue) const {
    switch (argument) {
        case BindingArgument::None:
            return {};
        case BindingArgument::EventValue:
            return eventValue;
        case BindingArgument::Bool:
            return boolArgument;
        case BindingArgument::Int:
            return intArgument;
        case BindingArgument::Float:
            return floatArgument;
        case BindingArgument::String:
            return stringArgument;
        case BindingArgument::Object:
            // A null object takes this branch even when a component is named, because
            // componentNamed() needs a real object to search.
            if (!objectArgument || objectComponent.empty()) return Value(objectArgument);
            return Value(componentNamed(*objectArgument, objectComponent));
    }
    return {};
}

// The checks run in order of dependence: the target before it is searched, the component before
// its method, the method before its argument. Only the first problem found is reported.
std::string UiBinding::problem() const {
    if (!target) return "the target object is missing";
    const TypeInfo* type = types().find(component);
    if (!type || !type->isComponent) return "unknown component type \"" + component + "\"";
    Component* c = componentNamed(*target, component);
    // Built step by step: GCC 12 at -O3 warns falsely on "'" + a temporary string.
    if (!c)
        return std::string("'")
            .append(hierarchyPath(*target))
            .append("' has no ")
            .append(component);
    // typeOf() cannot give null here, as componentNamed() returns a component only after finding
    // its type info. The method is looked up on the component's own type, not on the type the
    // binding names.
    const MethodInfo* m = types().typeOf(*c)->method(method);
    if (!m) return component + " has no method \"" + method + "\"";
    if (m->isRoutine && !dynamic_cast<Behaviour*>(c))
        return "\"" + method + "\" is a routine on a component that cannot run routines";
    // EventValue counts as passing an argument even if the event carries an empty value, so it is
    // refused for a method that takes none.
    bool passes = argument != BindingArgument::None;
    if (m->takesArgument != passes)
        return "\"" + method + "\" takes " + (m->takesArgument ? "an" : "no") +
               " argument but the binding passes " + (passes ? "one" : "none");
    // A null argument object is accepted and reaches the method as null. Only an object that is
    // there but lacks the named component is a problem.
    if (argument == BindingArgument::Object && objectArgument && !objectComponent.empty() &&
        !componentNamed(*objectArgument, objectComponent))
        return "the argument object '" + hierarchyPath(*objectArgument) + "' has no " +
               objectComponent;
    return {};
}

void UiBinding::call(const Value& eventValue) const {
    if (std::string p = problem(); !p.empty()) {
        log::error("UI binding " + label() + ": " + p);
        return;
    }
    Component* c = componentNamed(*target, component);
    const TypeInfo* info = types().typeOf(*c);
    const MethodInfo* m = info->method(method);
    Value arg = argumentValue(eventValue);
    if (m->isRoutine) {
        // The cast holds because problem() has already refused a routine on a component that is
        // not a Behaviour.
        static_cast<Behaviour*>(c)->startCoroutine(method, arg);
    } else {
        m->call(info->self(c), arg);
    }
}

void UiEvent::describe(TypeBuilder<UiEvent>& t) {
    t.field("bindings", &UiEvent::bindings);
}

UiEvent::Token UiEvent::addListener(std::function<void()> listener) {
    // Wrapped to ignore the value, so that one list holds both kinds of listener in the order they
    // were added.
    return addListener([l = std::move(listener)](const Value&) { l(); });
}

UiEvent::Token UiEvent::addListener(std::function<void(const Value&)> listener) {
    // The counter is raised before use, so the first token is 1 and 0 never names a listener.
    // removeAllListeners() leaves the counter alone, so an old token does not match a later
    // listener.
    listeners_.push_back({++lastToken_, std::move(listener)});
    return lastToken_;
}

void UiEvent::removeListener(Token token) {
    std::erase_if(listeners_, [token](const Listener& l) { return l.token == token; });
}

void UiEvent::invoke(const Value& eventValue) const {
    // Copies, as a call may change the bindings or listeners (or destroy their owner).
    auto bindingsNow = bindings;
    // Taken before the bindings run, so a listener that a binding adds also waits for the next
    // invoke.
    auto listenersNow = listeners_;
    for (auto& b : bindingsNow)
        b.call(eventValue);
    for (auto& l : listenersNow) {
        // The copy may hold listeners that are already gone, so each token is looked up in the
        // live list. With listeners 1 and 2, if 1 removes 2, the copy still holds 2 but the search
        // fails and it is skipped.
        bool stillThere = std::any_of(listeners_.begin(), listeners_.end(),
                                      [&](const Listener& x) { return x.token == l.token; });
        if (stillThere) l.call(eventValue);
    }
}

}  // namespace qv
