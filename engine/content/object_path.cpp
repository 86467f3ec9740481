/*
 * Resolves text paths to live objects and to values inside their components. A path is split at
 * slashes, its first part picks the starting objects through the runtime, and descend follows
 * child names from there. A last part that names no child is handed back instead of failing at
 * once: findObjects reports it as an error, while readPath takes it as a component name with
 * optional field and index steps. Values are then walked through reflection and turned into JSON
 * by the dump functions.
 */
#include "engine/content/object_path.h"

#include "engine/content/object_dump.h"
#include "engine/core/register.h"
#include "engine/core/runtime.h"

namespace qv {

namespace {

// The object's path in quotes. Built by appending: GCC 12 at -O3 warns falsely (-Wrestrict) on
// `"\"" + hierarchyPath(go)`.
std::string quotedPath(const GameObject& go) {
    return std::string("\"").append(hierarchyPath(go)).append("\"");
}

// Always returns at least one part, an empty one for an empty path, so callers may use front()
// unchecked. "#Player/Model/Hand" gives "#Player", "Model" and "Hand".
std::vector<std::string> split(std::string_view path) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t slash = path.find('/', start);
        parts.emplace_back(path.substr(start, slash - start));
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return parts;
}

// Walks child names from `go`; the first part that names no child is left in `rest` when it
// is the last one.
GameObject* descend(GameObject* go, const std::vector<std::string>& parts, std::string& rest,
                    std::string& error) {
    // Part 0 already chose the starting object, so the walk begins at part 1.
    for (size_t i = 1; i < parts.size(); ++i) {
        // Children are tried first, so a child whose name equals a component's type name wins over
        // the component.
        Transform* child = go->transform()->find(parts[i]);
        if (child) {
            go = child->gameObject();
            continue;
        }
        // Only the last part may be something other than a child. For
        // "#Player/PlayerCombat.attackNum" the player is returned with rest set to
        // "PlayerCombat.attackNum"; a missing name earlier in the path is an error.
        if (i + 1 == parts.size()) {
            rest = parts[i];
            return go;
        }
        error = quotedPath(*go) + " has no child \"" + parts[i] + "\"";
        return nullptr;
    }
    return go;
}

std::vector<GameObject*> resolve(Runtime& rt, std::string_view path, bool allowMany,
                                 std::string& rest, std::string& error) {
    std::vector<std::string> parts = split(path);
    const std::string& first = parts.front();
    std::vector<GameObject*> starts;
    if (!first.empty() && first[0] == '#') {
        std::string tag = first.substr(1);
        // The empty check keeps back() valid for a bare "#".
        bool many = !tag.empty() && tag.back() == '*';
        if (many) {
            if (!allowMany) {
                error = "\"" + first + "\" names many objects; only dumps take it";
                return {};
            }
            tag.pop_back();
            starts = rt.findGameObjectsWithTag(tag);
            // Returns with no error set: a dump of many objects may well find none.
            if (starts.empty()) return {};
        } else if (GameObject* go = rt.findWithTag(tag)) {
            starts.push_back(go);
        } else {
            error = "no active object tagged \"" + tag + "\"";
            return {};
        }
    } else if (GameObject* go = rt.find(first)) {
        starts.push_back(go);
    } else {
        error = "no active object named \"" + first + "\"";
        return {};
    }
    std::vector<GameObject*> out;
    for (GameObject* go : starts) {
        std::string r;
        if (GameObject* found = descend(go, parts, r, error)) {
            out.push_back(found);
            rest = r;
        }
    }
    return out;
}

}  // namespace

std::vector<GameObject*> findObjects(Runtime& rt, std::string_view path, bool allowMany,
                                     std::string& error) {
    std::string rest;
    auto found = resolve(rt, path, allowMany, rest, error);
    // A leftover part means the path ends in something that is no child, which can't name an
    // object. front() is valid here because resolve sets rest only after adding an object to its
    // result.
    if (!rest.empty()) {
        error = quotedPath(*found.front()) + " has no child \"" + rest + "\"";
        return {};
    }
    return found;
}

std::optional<Json> readPath(Runtime& rt, std::string_view path, std::string& error) {
    std::string rest;
    auto found = resolve(rt, path, false, rest, error);
    if (found.empty()) return std::nullopt;
    GameObject* go = found.front();
    if (rest.empty()) return Json{{"components", componentsToJson(*go)}};

    // Splits the component name from the steps after it. In "PlayerCombat.attackNum" cut is 12;
    // with no steps it is npos, substr takes the whole text and the loop below never runs.
    size_t cut = rest.find_first_of(".[");
    std::string typeName = rest.substr(0, cut);
    Component* component = nullptr;
    const TypeInfo* type = nullptr;
    // With several components of the same type, the first in the object's list is taken.
    for (auto& c : go->components()) {
        const TypeInfo* t = types().typeOf(*c);
        if (t && t->name == typeName) {
            component = c.get();
            type = t;
            break;
        }
    }
    if (!component) {
        error = quotedPath(*go) + " has no child or component \"" + typeName + "\"";
        return std::nullopt;
    }
    // Walk ".field" and "[i]" steps; `rec` is set while standing on a record.
    const TypeInfo* rec = type;
    // From here on, at is the address of the current value and ft its type. While ft is null the
    // walk still stands on the component itself.
    void* at = type->self(component);
    const FieldType* ft = nullptr;
    std::string walked = typeName;
    size_t i = cut;
    while (i != std::string::npos && i < rest.size()) {
        if (rest[i] == '.') {
            size_t end = rest.find_first_of(".[", i + 1);
            std::string name = rest.substr(i + 1, end == std::string::npos ? end : end - i - 1);
            // A record field is entered only when another ".name" follows. A path that ends on a
            // shared record therefore leaves at on the field itself, which is what valueToJson
            // expects and can show as null.
            if (!rec && ft && ft->kind == FieldKind::SharedRecord) {
                at = ft->sharedGet(at);
                if (!at) {
                    error = walked + " is null";
                    return std::nullopt;
                }
                rec = ft->record();
            } else if (!rec && ft && ft->kind == FieldKind::Record) {
                rec = ft->record();
            }
            // rec is still null after a plain field such as a number, so asking for a field inside
            // it ends in this error.
            const FieldInfo* f = rec ? rec->field(name) : nullptr;
            if (!f) {
                error = walked + " has no field \"" + name + "\"";
                return std::nullopt;
            }
            at = f->access(at);
            ft = &f->type;
            rec = nullptr;
            walked += "." + name;
            i = end;
        } else {
            size_t close = rest.find(']', i);
            std::string digits =
                rest.substr(i + 1, close == std::string::npos ? close : close - i - 1);
            // At most nine digits are accepted, so the number always fits and stoul can't throw
            // for being out of range. An index straight after the component name is refused too,
            // as ft is still null.
            if (!ft || ft->kind != FieldKind::Array || close == std::string::npos ||
                digits.empty() || digits.size() > 9 ||
                digits.find_first_not_of("0123456789") != std::string::npos) {
                error = "\"" + walked + rest.substr(i) + "\" is not an element of an array";
                return std::nullopt;
            }
            size_t index = std::stoul(digits);
            if (index >= ft->size(at)) {
                // The message counts from one while the index counts from zero: index 3 into three
                // elements reads "has 3 elements, not 4".
                error = walked + " has " + std::to_string(ft->size(at)) + " elements, not " +
                        std::to_string(index + 1);
                return std::nullopt;
            }
            at = ft->at(at, index);
            ft = ft->element.get();
            walked += "[" + digits + "]";
            i = close + 1;
        }
    }
    // No field step was taken, so the whole component is dumped.
    if (!ft) return fieldsToJson(*type, at);
    return valueToJson(*ft, at);
}

}  // namespace qv
