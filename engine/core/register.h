/*
 * Registers a component or record type by reserving its slot, setting the hooks that create it and
 * running its describe() to fill in fields and methods.
 */
#pragma once
// Template bodies of the type registry that need the full object model.
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"

namespace qv {

template <class T>
const TypeInfo& TypeRegistry::addComponent(std::string name) {
    static_assert(std::is_base_of_v<Component, T>);
    TypeInfo& info = slot(typeid(T), std::move(name));
    info.isComponent = true;
    info.addTo = [](GameObject& go) -> Component* { return go.addComponent<T>(); };
    // The accessors cast their void pointer straight to T, so a Component pointer must first
    // become T's own address, which can differ under multiple inheritance.
    info.self = [](Component* c) -> void* { return static_cast<T*>(c); };
    TypeBuilder<T> b(info);
    T::describe(b);
    return info;
}

template <class T>
const TypeInfo& TypeRegistry::addRecord(std::string name) {
    TypeInfo& info = slot(typeid(T), std::move(name));
    info.makeShared = [] { return std::static_pointer_cast<void>(std::make_shared<T>()); };
    TypeBuilder<T> b(info);
    T::describe(b);
    return info;
}

}  // namespace qv
