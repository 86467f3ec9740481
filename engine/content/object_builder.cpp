/*
 * Builds the objects of a scene or a template from a JSON document in two passes. The first
 * creates objects and components and sets names, tags, layers and transforms, while component
 * field values are only queued. The second, writeFields, writes the queue once the whole tree
 * exists, so a reference can name an object that comes later in the file. Call read first, then
 * buildScene or buildTemplate, then writeFields; the queue points into the document, which must
 * stay unchanged until then. Errors go to the shared report and building carries on where it can,
 * so callers learn of them through failed().
 */
#include "engine/content/object_builder.h"

#include <algorithm>

#include "engine/content/assets.h"
#include "engine/content/field_reader.h"
#include "engine/core/field_rules.h"
#include "engine/core/register.h"
#include "engine/core/runtime.h"

namespace qv {

// The error count is taken here, before anything is read, because the report may already hold
// errors from other files. With 3 errors at the start, failed() turns true at the fourth.
ObjectBuilder::ObjectBuilder(Runtime& rt, Assets& assets, std::filesystem::path file)
    : rt_(rt),
      assets_(assets),
      file_(std::move(file)),
      errorsAtStart_(assets.report().errors.size()) {}

// On failure readJsonFile has already reported the reason, so nothing is added here.
bool ObjectBuilder::read() {
    auto doc = readJsonFile(file_, assets_.report());
    if (!doc) return false;
    doc_ = std::move(*doc);
    return true;
}

// Compares counts, so any error added to the shared report since construction counts, whichever
// code added it.
bool ObjectBuilder::failed() const {
    return assets_.report().errors.size() > errorsAtStart_;
}

// Empty entries are skipped, so the result can be shorter than roots_.
std::vector<GameObject*> ObjectBuilder::roots() const {
    std::vector<GameObject*> out;
    for (auto& r : roots_)
        if (r) out.push_back(r.get());
    return out;
}

// The queue is dropped along with the objects, as its entries belong to components that are going
// away.
void ObjectBuilder::destroyBuilt() {
    for (auto& r : roots_)
        if (r) rt_.destroyImmediate(r.get());
    roots_.clear();
    pending_.clear();
}

void ObjectBuilder::error(const std::string& path, const std::string& field,
                          const std::string& message) {
    assets_.report().add({file_.string(), path, field, message});
}

// Reports each unknown key rather than just the first. Components and overrides skip the entry
// when this returns false; the other callers ignore the result and go on with the keys they know.
// `j` must be an object, which callers check beforehand.
bool ObjectBuilder::checkKeys(const Json& j, std::initializer_list<const char*> allowed,
                              const std::string& path, const std::string& what) {
    bool ok = true;
    for (auto& item : j.items()) {
        const std::string& key = item.key();
        bool known =
            std::any_of(allowed.begin(), allowed.end(), [&](const char* k) { return key == k; });
        if (!known) {
            error(path, "", "unknown key \"" + key + "\" in " + what);
            ok = false;
        }
    }
    return ok;
}

// A document of the wrong shape gives one error and builds nothing. An extra top-level key is an
// error too, but the objects are still built so that their own errors are reported in the same
// run.
void ObjectBuilder::buildScene() {
    if (!doc_.is_object() || !doc_.contains("objects") || !doc_["objects"].is_array()) {
        error("", "", "a scene is {\"objects\": [...]}, got " + describeJson(doc_));
        return;
    }
    checkKeys(doc_, {"objects"}, "", "a scene");
    // Iterates by reference: queued fields keep addresses inside doc_, which a copied element
    // would leave dangling.
    for (auto& object : doc_["objects"])
        if (GameObject* go = buildObject(object, nullptr, "", "GameObject"))
            roots_.emplace_back(go);
}

// The whole document is one object here. The flag changes how findByPath reads paths, so it must
// be set before writeFields. `name` is a fallback: a "name" key in the file replaces it, and a
// document with a "template" key goes through buildInstance, which does not take it.
void ObjectBuilder::buildTemplate(const std::string& name) {
    isTemplate_ = true;
    if (GameObject* go = buildObject(doc_, nullptr, "", name)) roots_.emplace_back(go);
}

// Builds the object and, through addChildren, everything below it, depth first. Returns null, with
// the error reported, when no object could be made; smaller mistakes leave a default and still
// give an object.
GameObject* ObjectBuilder::buildObject(const Json& j, Transform* parent,
                                       const std::string& parentPath,
                                       const std::string& defaultName) {
    if (!j.is_object()) {
        error(parentPath, "", "expected an object description, got " + describeJson(j));
        return nullptr;
    }
    // Tested before the name, because an instance without a "name" keeps the name of its copy
    // instead of `defaultName`.
    if (j.contains("template")) return buildInstance(j, parent, parentPath);
    std::string name = defaultName;
    if (j.contains("name")) {
        if (j["name"].is_string()) {
            name = j["name"].get<std::string>();
        } else {
            error(parentPath, "name", "expected string, got " + describeJson(j["name"]));
        }
    }
    // This path is for error messages: parent "Level/Door" and name "Knob" give "Level/Door/Knob".
    // Siblings with the same name share a path.
    std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    checkKeys(j, {"name", "tag", "layer", "active", "transform", "components", "children"}, path,
              "an object");
    // A null parent marks a root, and it is the root that is created dormant; children are created
    // directly under their parent.
    GameObject* go = parent ? rt_.createObject(name, parent) : rt_.createDormant(name);
    applyObjectKeys(*go, j, path);
    if (j.contains("components")) addComponents(*go, j["components"], path);
    if (j.contains("children")) addChildren(*go, j["children"], path);
    return go;
}

// Places a copy of a template and adjusts it. Until the copy exists, errors use the template's
// name for the place; afterwards they use the copy's own name. Template "Door" named "Exit" under
// "Level" is first "Level/Door", then "Level/Exit".
GameObject* ObjectBuilder::buildInstance(const Json& j, Transform* parent,
                                         const std::string& parentPath) {
    const Json& nameJson = j["template"];
    if (!nameJson.is_string()) {
        error(parentPath, "template", "expected a template name, got " + describeJson(nameJson));
        return nullptr;
    }
    std::string templateName = nameJson.get<std::string>();
    std::string sitePath = parentPath.empty() ? templateName : parentPath + "/" + templateName;
    // The name is checked before loading, so a wrong name gets its own message, apart from a
    // template that exists by name but gives no object.
    std::string problem = assets_.checkName(AssetKind::Template, templateName);
    if (!problem.empty()) {
        error(sitePath, "template", problem);
        return nullptr;
    }
    GameObject* tmpl = assets_.getTemplate(templateName);
    if (!tmpl) {
        error(sitePath, "template", "template \"" + templateName + "\" could not be loaded");
        return nullptr;
    }
    GameObject* copy = rt_.instantiateDormant(*tmpl, parent);
    if (j.contains("name")) {
        if (j["name"].is_string()) {
            copy->name = j["name"].get<std::string>();
        } else {
            error(sitePath, "name", "expected string, got " + describeJson(j["name"]));
        }
    }
    std::string path = parentPath.empty() ? copy->name : parentPath + "/" + copy->name;
    checkKeys(j,
              {"template", "name", "tag", "layer", "active", "transform", "overrides", "children"},
              path, "a template instance");
    // Overrides come before the added children, so an override's path is searched while the copy
    // holds just what the template gave it. With the order swapped, a child added here could be
    // picked up instead.
    applyObjectKeys(*copy, j, path);
    if (j.contains("overrides")) addOverrides(*copy, templateName, j["overrides"], path);
    if (j.contains("children")) addChildren(*copy, j["children"], path);
    return copy;
}

// Shared by plain objects and template instances. The keys are independent, and a refused tag,
// layer or active value leaves the current one, which for an instance is the value copied from the
// template.
void ObjectBuilder::applyObjectKeys(GameObject& go, const Json& j, const std::string& path) {
    const TagsAndLayers& names = assets_.tagsAndLayers();
    if (j.contains("tag")) {
        const Json& tag = j["tag"];
        if (!tag.is_string()) {
            error(path, "tag", "expected string, got " + describeJson(tag));
        } else if (!names.hasTag(tag.get<std::string>())) {
            error(path, "tag", "unknown tag " + tag.dump() + " (tags are listed in TagsAndLayers)");
        } else {
            go.tag = tag.get<std::string>();
        }
    }
    if (j.contains("layer")) {
        const Json& layer = j["layer"];
        // A layer may be a number or a name. 3 is taken as it is, while 2.0 is refused because
        // JSON reads it as a floating-point number; -1 fails the range test and, not being a
        // string, ends in the error.
        if (layer.is_number_integer() && layer.get<int64_t>() >= 0 &&
            layer.get<int64_t>() < TagsAndLayers::kLayerCount) {
            go.layer = layer.get<int>();
        } else if (layer.is_string() && names.layerIndex(layer.get<std::string>()) >= 0) {
            go.layer = names.layerIndex(layer.get<std::string>());
        } else {
            error(path, "layer",
                  "expected a layer name from TagsAndLayers or a number 0 to 31, got " +
                      describeJson(layer));
        }
    }
    if (j.contains("active")) {
        if (j["active"].is_boolean()) {
            go.setActive(j["active"].get<bool>());
        } else {
            error(path, "active", "expected bool, got " + describeJson(j["active"]));
        }
    }
    if (j.contains("transform")) {
        const Json& t = j["transform"];
        if (!t.is_object()) {
            error(path, "transform", "expected an object, got " + describeJson(t));
            return;
        }
        checkKeys(t, {"position", "rotation", "scale"}, path, "a transform");
        // The resolver is left empty, since vectors and rotations hold no references to objects.
        ReadContext ctx{assets_.report(), file_.string(), path, &assets_, {}};
        static const FieldType vec3 = fieldTypeOf<Vec3>();
        static const FieldType quat = fieldTypeOf<Quat>();
        Transform* tr = go.transform();
        if (t.contains("position")) {
            // The value is read into a copy that starts from the current position, then stored
            // through the setter. Whatever readValue leaves unwritten therefore keeps its present
            // value; rotation and scale work the same way.
            Vec3 p = tr->localPosition();
            readValue(t["position"], vec3, &p, ctx, "transform.position");
            tr->setLocalPosition(p);
        }
        if (t.contains("rotation")) {
            Quat q = tr->localRotation();
            readValue(t["rotation"], quat, &q, ctx, "transform.rotation");
            tr->setLocalRotation(q);
        }
        if (t.contains("scale")) {
            Vec3 s = tr->localScale();
            // The range rule runs only when reading added no error, so one bad scale is not
            // reported twice. A scale of 20000 reads well, then breaks the 0 to 10000 rule; it is
            // still set, but the error makes failed() true.
            const size_t errorsBefore = assets_.report().errors.size();
            readValue(t["scale"], vec3, &s, ctx, "transform.scale");
            static const auto scaleRule = rules::eachBetween(0, 10000);
            if (assets_.report().errors.size() == errorsBefore) {
                std::string problem = scaleRule(s);
                if (!problem.empty()) error(path, "transform.scale", problem);
            }
            tr->setLocalScale(s);
        }
    }
}

// Adds the components at once but only queues their fields. A bad entry is reported and skipped,
// and the ones after it are still added.
void ObjectBuilder::addComponents(GameObject& go, const Json& list, const std::string& path) {
    if (!list.is_array()) {
        error(path, "components", "expected an array, got " + describeJson(list));
        return;
    }
    for (auto& entry : list) {
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
            error(path, "components",
                  "a component is {\"type\": \"Name\", \"fields\": {...}}, got " +
                      describeJson(entry));
            continue;
        }
        std::string typeName = entry["type"].get<std::string>();
        if (!checkKeys(entry, {"type", "fields"}, path, "component " + typeName)) continue;
        const TypeInfo* type = types().find(typeName);
        if (!type) {
            error(path, typeName, "unknown component type");
            continue;
        }
        if (!type->isComponent || !type->addTo) {
            error(path, typeName, typeName + " is a record, not a component");
            continue;
        }
        // The object already has its transform, so listing one as a component is refused.
        if (type->cppType == typeid(Transform)) {
            error(path, typeName, "the transform is set with the object's \"transform\" key");
            continue;
        }
        Component* c = type->addTo(go);
        // Stores the address of the "fields" value inside doc_, not a copy. Changing doc_ before
        // writeFields would break it.
        if (entry.contains("fields")) pending_.push_back({c, type, &entry["fields"], path});
    }
}

// The returned pointers are not needed: each child is attached to its parent when created, and
// failures have already been reported.
void ObjectBuilder::addChildren(GameObject& go, const Json& list, const std::string& path) {
    if (!list.is_array()) {
        error(path, "children", "expected an array, got " + describeJson(list));
        return;
    }
    for (auto& child : list)
        buildObject(child, go.transform(), path, "GameObject");
}

// An entry can switch an object on or off, set fields of one of its components, or both. Active
// states change at once, while fields join the same queue as those of plain components.
void ObjectBuilder::addOverrides(GameObject& instance, const std::string& templateName,
                                 const Json& list, const std::string& path) {
    if (!list.is_array()) {
        error(path, "overrides", "expected an array, got " + describeJson(list));
        return;
    }
    for (auto& entry : list) {
        if (!entry.is_object()) {
            error(path, "overrides", "expected an object, got " + describeJson(entry));
            continue;
        }
        if (!checkKeys(entry, {"path", "component", "fields", "active"}, path, "an override"))
            continue;
        GameObject* target = &instance;
        std::string targetPath = path;
        if (entry.contains("path")) {
            const Json& p = entry["path"];
            // Without a "path" the target is the instance itself. A path starts below the
            // instance, so "Knob" under "Level/Exit" is reported as "Level/Exit/Knob". A path that
            // is not a string gets the same error as one that finds nothing.
            Transform* t =
                p.is_string() ? instance.transform()->find(p.get<std::string>()) : nullptr;
            if (!t) {
                error(path, "overrides",
                      "no object " + p.dump() + " in template \"" + templateName + "\"");
                continue;
            }
            target = t->gameObject();
            targetPath = path + "/" + p.get<std::string>();
        }
        if (entry.contains("active")) {
            if (entry["active"].is_boolean()) {
                target->setActive(entry["active"].get<bool>());
            } else {
                error(targetPath, "active", "expected bool, got " + describeJson(entry["active"]));
            }
        }
        // True when just one of the two keys is present. An entry with neither is valid, for
        // example one that only sets "active", and ends at the next check.
        if (entry.contains("fields") != entry.contains("component")) {
            error(targetPath, "overrides",
                  "an override of fields names \"component\" and \"fields\"");
            continue;
        }
        if (!entry.contains("component")) continue;
        const Json& typeJson = entry["component"];
        const TypeInfo* type =
            typeJson.is_string() ? types().find(typeJson.get<std::string>()) : nullptr;
        if (!type) {
            error(targetPath, "overrides", "unknown component type " + describeJson(typeJson));
            continue;
        }
        Component* found = nullptr;
        // Takes the first component of exactly this type; unlike in resolveReference, a derived
        // type does not match.
        for (auto& c : target->components())
            if (types().typeOf(*c) == type) {
                found = c.get();
                break;
            }
        if (!found) {
            error(targetPath, "overrides", "the object has no " + type->name);
            continue;
        }
        // Entries are written in queue order, so when two overrides set the same number to 2 and
        // then 5, it ends as 5.
        pending_.push_back({found, type, &entry["fields"], targetPath});
    }
}

// Must run after the build, when all objects that a reference may name exist. It empties the
// queue, so a second call writes nothing.
void ObjectBuilder::writeFields() {
    for (auto& p : pending_) {
        // The component may be gone by now, in which case its fields are skipped.
        Component* c = p.component.get();
        if (!c) continue;
        // Each entry gets its own context, so errors name the object it was queued for. This is
        // where references are allowed: the callback brings each one back to resolveReference.
        ReadContext ctx{assets_.report(), file_.string(), p.objectPath, &assets_,
                        [this](const Json& reference, const FieldType& type, void* field) {
                            return resolveReference(reference, type, field);
                        }};
        readFields(*p.fields, *p.type, p.type->self(c), ctx, p.type->name);
    }
    pending_.clear();
}

// Paths have two forms. In a template they start below the root: "Arm/Hand" is searched from it,
// and "." is the root itself. In a scene the first name picks a root object: "Door/Knob" looks for
// "Knob" below the root "Door". Null means that nothing was found.
GameObject* ObjectBuilder::findByPath(const std::string& path) const {
    if (isTemplate_) {
        GameObject* root = roots_.empty() ? nullptr : roots_.front().get();
        if (!root) return nullptr;
        if (path == ".") return root;
        Transform* t = root->transform()->find(path);
        return t ? t->gameObject() : nullptr;
    }
    size_t slash = path.find('/');
    std::string first = path.substr(0, slash);
    // Roots may share a name, so the search goes on when one lacks the rest of the path. With two
    // roots "Door", "Door/Knob" finds the first that has a "Knob", while plain "Door" gives the
    // first of them.
    for (auto& r : roots_) {
        if (!r || r->name != first) continue;
        if (slash == std::string::npos) return r.get();
        if (Transform* t = r->transform()->find(path.substr(slash + 1))) return t->gameObject();
    }
    return nullptr;
}

// Returns the problem as text, empty on success, and leaves reporting to the reader that called
// it. The reference must already be known to hold a string under "ref", as it is read here without
// a test.
std::string ObjectBuilder::resolveReference(const Json& reference, const FieldType& type,
                                            void* field) const {
    std::string path = reference["ref"].get<std::string>();
    GameObject* go = findByPath(path);
    if (!go) {
        return "no object at \"" + path + "\"" +
               (isTemplate_ ? " (paths start below the template's root; \".\" is the root)"
                            : " (paths start with a root object's name)");
    }
    // A field for an object takes the object itself; a "component" key in the reference is not
    // looked at.
    if (type.kind == FieldKind::ObjectRef) {
        type.setRef(field, go);
        return {};
    }
    if (reference.contains("component")) {
        const Json& name = reference["component"];
        const TypeInfo* wanted = name.is_string() ? types().find(name.get<std::string>()) : nullptr;
        if (!wanted) return "unknown component type " + describeJson(name);
        // The named type also matches types derived from it, and components without a registered
        // type are passed over. The first match decides: if the field does not accept it, the
        // search ends with an error instead of trying later ones.
        for (auto& c : go->components()) {
            const TypeInfo* t = types().typeOf(*c);
            if (!t || !t->derivesFrom(wanted->cppType)) continue;
            if (type.setRef(field, c.get())) return {};
            return wanted->name + " is not a " + type.describe();
        }
        return "\"" + path + "\" has no " + wanted->name;
    }
    // With no component named, setRef doubles as the test: it returns false for a component that
    // does not fit, and the first one accepted is stored.
    for (auto& c : go->components())
        if (type.setRef(field, c.get())) return {};
    return "\"" + path + "\" has no component that is a " + type.describe();
}

}  // namespace qv
