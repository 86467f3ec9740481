#pragma once
#include <climits>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/component.h"

namespace qv {

// A small number for each concrete component type (1, 2, ...), handed out as types are first
// met. Components get theirs when they are attached.
uint32_t componentTypeNumber(std::type_index type);

// `c` as a T (a component class or an interface a component implements), or null: what a
// dynamic_cast gives, but looked up by the component's type number in a table per T that
// fills in as types are met. Lookups in hot paths (getComponent, the UI's handler search)
// then cost an index instead of a walk of the class hierarchy with name compares.
template <class T>
T* componentCast(Component* c) {
    if (!c) return nullptr;
    const uint32_t number = c->typeNumber();
    if (number == 0) return dynamic_cast<T*>(c);  // not attached to an object
    constexpr std::ptrdiff_t kUnknown = PTRDIFF_MIN, kNotA = PTRDIFF_MAX;
    // Per thread, so runtimes on different threads never share a table being filled.
    thread_local std::vector<std::ptrdiff_t> offsets;
    if (number >= offsets.size()) offsets.resize(number + 1, kUnknown);
    std::ptrdiff_t& offset = offsets[number];
    if (offset == kUnknown) {
        T* t = dynamic_cast<T*>(c);
        // Where T sits inside the component: the same for every object of one concrete type.
        offset = t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : kNotA;
    }
    if (offset == kNotA) return nullptr;
    if constexpr (std::is_base_of_v<Component, T>) {
        return static_cast<T*>(c);
    } else {
        return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + offset);
    }
}

template <class T>
const T* componentCast(const Component* c) {
    return componentCast<T>(const_cast<Component*>(c));
}

}  // namespace qv
