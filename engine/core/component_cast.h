#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeindex>

#include "engine/core/component.h"

namespace qv {

// A small number for each concrete component type (1, 2, ...), handed out as types are first
// met. Components get theirs when they are attached.
uint32_t componentTypeNumber(std::type_index type);

namespace detail {

// Type numbers past this are cast the slow way.
inline constexpr uint32_t kCastTableSize = 1024;
// Per type number: 0 not yet known, kNotA when it is no T, else 2 * offset + 1, where the
// offset is how far the T inside such a component lies from its Component part (the same for
// every object of one concrete type). Zero-initialised, and atomic so that runtimes on two
// threads may fill it at once.
inline constexpr int32_t kNotA = 2;

template <class T>
std::atomic<int32_t>* castTable() {
    static std::atomic<int32_t> table[kCastTableSize];
    return table;
}

template <class T>
[[gnu::noinline]] int32_t learnCast(Component* c, uint32_t number) {
    T* t = dynamic_cast<T*>(c);
    int32_t entry = kNotA;
    if (t)
        entry =
            static_cast<int32_t>(reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c)) * 2 + 1;
    castTable<T>()[number].store(entry, std::memory_order_relaxed);
    return entry;
}

}  // namespace detail

// `c` as a T (a component class or an interface a component implements), or null: what a
// dynamic_cast gives, but looked up by the component's type number in a table per T that
// fills in as types are met. Lookups in hot paths (getComponent, the UI's handler search)
// then cost a load instead of a walk of the class hierarchy with name compares.
template <class T>
T* componentCast(Component* c) {
    if (!c) return nullptr;
    const uint32_t number = c->typeNumber();
    // Not attached to an object (no number yet), or a type past the table.
    if (number == 0 || number >= detail::kCastTableSize) return dynamic_cast<T*>(c);
    int32_t entry = detail::castTable<T>()[number].load(std::memory_order_relaxed);
    if (entry == 0) entry = detail::learnCast<T>(c, number);
    if (entry == detail::kNotA) return nullptr;
    if constexpr (std::is_base_of_v<Component, T>) {
        return static_cast<T*>(c);
    } else {
        return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + (entry - 1) / 2);
    }
}

// False only when a component of type number `number` is known to be no T, so a search can
// pass it by without reading the component itself.
template <class T>
bool mayBeA(uint32_t number) {
    if (number == 0 || number >= detail::kCastTableSize) return true;
    return detail::castTable<T>()[number].load(std::memory_order_relaxed) != detail::kNotA;
}

template <class T>
const T* componentCast(const Component* c) {
    return componentCast<T>(const_cast<Component*>(c));
}

}  // namespace qv
