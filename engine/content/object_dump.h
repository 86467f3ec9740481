#pragma once
#include <string>

#include "engine/content/json_file.h"
#include "engine/core/reflection.h"

namespace qv {

class GameObject;

// JSON forms of reflected values, for dumps, expectations and tools. They mirror what content
// files accept: enums by name, rotations as Euler degrees, colours as [r, g, b, a],
// references as {"ref": "path"} (with "component" for component references) or null.
Json valueToJson(const FieldType& type, void* field);
Json fieldsToJson(const TypeInfo& type, void* self);
// Every described component of the object by type name; a second one of the same type is
// "Type[1]", and so on.
Json componentsToJson(const GameObject& go);

// "root/child/grandchild".
std::string hierarchyPath(const GameObject& go);

// Whether `actual` matches `expected`: numbers within a small tolerance, arrays element by
// element, objects on the keys that `expected` names.
bool jsonMatches(const Json& expected, const Json& actual);

}  // namespace qv
