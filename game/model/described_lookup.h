#pragma once
#include <string_view>
#include <typeinfo>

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
const void* describedFieldAddress(qv::Component& c, std::string_view field,
                                  const std::type_info& type);
template <class T>
const T* describedField(qv::Component& c, std::string_view field) {
    return static_cast<const T*>(describedFieldAddress(c, field, typeid(T)));
}

}  // namespace game
