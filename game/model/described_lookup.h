#pragma once
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/runtime.h"
#include "engine/core/value.h"

namespace game {

// Lookups of components by their described type name, for the few places that reach classes
// of other game areas without depending on their headers. Each returns null (or false) when
// no such component or member exists, so the caller simply skips the step.

// The first component on `go` whose described type is `typeName`.
qv::Component* describedComponent(const qv::GameObject& go, std::string_view typeName);
// Depth first, `go` first; inactive objects are skipped.
qv::Component* describedComponentInChildren(const qv::GameObject& go, std::string_view typeName);
// The first active one in the scene, in creation order.
qv::Component* findDescribed(const qv::Runtime& rt, std::string_view typeName);
// Calls a described method; false when the component has none of that name.
bool callDescribed(qv::Component& c, std::string_view method, const qv::Value& arg = {});

// The address of a described field whose C++ type is T; null when absent or of another type.
// Handles and shared records are reached through describedRef instead.
void* describedFieldAddress(qv::Component& c, std::string_view field, const std::type_info& type);
template <class T>
T* describedField(qv::Component& c, std::string_view field) {
    return static_cast<T*>(describedFieldAddress(c, field, typeid(T)));
}

// The target of a described handle field (to an object or a component of any type); null
// when unset, gone, absent or not a handle.
qv::Object* describedRef(qv::Component& c, std::string_view field);
// The object a described handle field points at: the object itself, or a component's object.
qv::GameObject* describedObject(qv::Component& c, std::string_view field);
// The objects of a described array of handles, in order, as describedObject gives them.
std::vector<qv::GameObject*> describedObjects(qv::Component& c, std::string_view field);

}  // namespace game
