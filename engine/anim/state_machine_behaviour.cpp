/*
 * Builds state behaviours from controller entries: the type name selects a registered factory, and
 * each field text is then parsed into the new object through its reflection info. The first
 * unknown type, unknown field or unfit value ends the build with a null result and a message.
 */
#include "engine/anim/state_machine_behaviour.h"

#include <charconv>

namespace qv {

// Being local to the function, the map is constructed on first use, so add() can run at start-up
// in any order.
std::map<std::string, StateBehaviourTypes::Entry, std::less<>>& StateBehaviourTypes::table() {
    static std::map<std::string, Entry, std::less<>> entries;
    return entries;
}

namespace {

// The whole text must be the number: "12" fits an int, while "12px" and "1.5" leave characters
// over and fail, as do empty and out-of-range texts.
template <class N>
bool parseNumber(const std::string& text, N& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Writes a text value into a field of a simple kind; false when the text does not fit.
bool assign(const FieldInfo& field, void* self, const std::string& text) {
    void* at = field.access(self);
    switch (field.type.kind) {
        case FieldKind::Bool:
            if (text != "true" && text != "false") return false;
            *static_cast<bool*>(at) = text == "true";
            return true;
        case FieldKind::Int:
            return parseNumber(text, *static_cast<int*>(at));
        case FieldKind::Float:
            return parseNumber(text, *static_cast<float*>(at));
        case FieldKind::String:
            *static_cast<std::string*>(at) = text;
            return true;
        default:
            return false;
    }
}

}  // namespace

std::unique_ptr<StateMachineBehaviour> StateBehaviourTypes::create(const StateBehaviourEntry& entry,
                                                                   std::string& error) {
    auto it = table().find(entry.type);
    if (it == table().end()) {
        error = "unknown state behaviour type '" + entry.type + "'";
        return nullptr;
    }
    // `self` is the address of the concrete type, which field access needs; it may differ from the
    // base pointer that owns the object.
    auto [behaviour, self] = it->second.make();
    for (const auto& f : entry.fields) {
        const FieldInfo* field = it->second.info->field(f.name);
        if (!field) {
            error = "state behaviour '" + entry.type + "' has no field '" + f.name + "'";
            return nullptr;
        }
        if (!assign(*field, self, f.value)) {
            error = "state behaviour '" + entry.type + "' field '" + f.name + "': '" + f.value +
                    "' is not a valid " + field->type.describe();
            return nullptr;
        }
    }
    // A structured binding is not moved implicitly on return, and a unique_ptr cannot be copied.
    return std::move(behaviour);
}

}  // namespace qv
