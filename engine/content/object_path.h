#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/json_file.h"

namespace qv {

class GameObject;
class Runtime;

// Paths that scripts and tools use to name live objects and values:
//   object:  "Name" (an active object of that name) or "#Tag" (the first active object with
//            the tag), then child names: "#Player/Model/Hand";
//   many:    "#Tag*" names every active object with the tag (where allowed);
//   value:   an object path, then "Component", "Component.field", with ".sub" for record
//            fields and "[i]" for array elements: "#Player/PlayerCombat.attackNum".

// The objects a path names; empty with `error` set when none (a "#Tag*" that matches no
// object is no error).
std::vector<GameObject*> findObjects(Runtime& rt, std::string_view path, bool allowMany,
                                     std::string& error);

// The value a path names, as JSON (a whole object dumps as {"components": ...}); nullopt
// with `error` set when the path names nothing.
std::optional<Json> readPath(Runtime& rt, std::string_view path, std::string& error);

}  // namespace qv
