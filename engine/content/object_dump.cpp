/*
 * Turns live reflected values into JSON and compares JSON values with a tolerance. valueToJson
 * switches on the field's kind and handles one value; fieldsToJson calls it for each described
 * field, and the two recurse into each other for nested records. componentsToJson starts that walk
 * from a game object's components. Nothing is cached, so a result shows the values as they stand
 * at the call.
 */
#include "engine/content/object_dump.h"

#include <charconv>
#include <cmath>
#include <map>

#include "engine/core/register.h"

namespace qv {

namespace {

// The shortest decimal that reads back as the same float, so 0.1f dumps as 0.1.
double shortest(float f) {
    // Infinities and NaN have no decimal digits to shorten, so they skip the text round trip.
    if (!std::isfinite(f)) return f;
    char buf[32];
    // Widening 0.1f directly would give 0.10000000149011612. Printing the float gives "0.1", and
    // parsing that as a double gives the double nearest to 0.1.
    auto end = std::to_chars(buf, buf + sizeof buf, f).ptr;
    double d = 0;
    std::from_chars(buf, end, d);
    return d;
}

Json floats(std::initializer_list<float> values) {
    Json out = Json::array();
    for (float v : values)
        out.push_back(shortest(v));
    return out;
}

}  // namespace

std::string hierarchyPath(const GameObject& go) {
    // Built from the leaf upwards: each ancestor's name is put in front until a transform has no
    // parent.
    std::string path = go.name;
    for (Transform* t = go.transform()->parent(); t; t = t->parent())
        path = t->gameObject()->name + "/" + path;
    return path;
}

Json valueToJson(const FieldType& type, void* field) {
    switch (type.kind) {
        case FieldKind::Bool:
            return *static_cast<bool*>(field);
        case FieldKind::Int:
            return *static_cast<int*>(field);
        case FieldKind::Float:
            return shortest(*static_cast<float*>(field));
        case FieldKind::String:
            return *static_cast<std::string*>(field);
        case FieldKind::Vec2: {
            auto v = *static_cast<Vec2*>(field);
            return floats({v.x, v.y});
        }
        case FieldKind::Vec3: {
            auto v = *static_cast<Vec3*>(field);
            return floats({v.x, v.y, v.z});
        }
        case FieldKind::Quat: {
            Vec3 e = static_cast<Quat*>(field)->eulerAngles();
            return floats({e.x, e.y, e.z});
        }
        case FieldKind::Color: {
            auto c = *static_cast<Color*>(field);
            return floats({c.r, c.g, c.b, c.a});
        }
        case FieldKind::Enum: {
            // A value that has no name in the enum's table, or an enum without a table, is written
            // as its number, so it still shows in the dump.
            int value = type.getEnum(field);
            const EnumInfo* info = type.enumInfo();
            const std::string* name = info ? info->nameOf(value) : nullptr;
            return name ? Json(*name) : Json(value);
        }
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef: {
            // An unset reference gives a null target; both casts then yield null and the result is
            // JSON null.
            Object* target = type.getRef(field);
            if (auto* go = dynamic_cast<GameObject*>(target)) return {{"ref", hierarchyPath(*go)}};
            if (auto* c = dynamic_cast<Component*>(target)) {
                const TypeInfo* t = types().typeOf(*c);
                return {{"ref", hierarchyPath(*c->gameObject())},
                        {"component", t ? t->name : std::string("?")}};
            }
            return nullptr;
        }
        case FieldKind::Asset:
            return *static_cast<std::string*>(field);
        case FieldKind::Array: {
            Json out = Json::array();
            for (size_t i = 0; i < type.size(field); ++i)
                out.push_back(valueToJson(*type.element, type.at(field, i)));
            return out;
        }
        case FieldKind::Record: {
            const TypeInfo* rec = type.record();
            return rec ? fieldsToJson(*rec, field) : Json(nullptr);
        }
        case FieldKind::SharedRecord: {
            const TypeInfo* rec = type.record();
            // The field holds a handle, so the record's own address must be fetched before its
            // fields can be read. An unset one becomes null.
            void* shared = type.sharedGet(field);
            return rec && shared ? fieldsToJson(*rec, shared) : Json(nullptr);
        }
    }
    return nullptr;
}

Json fieldsToJson(const TypeInfo& type, void* self) {
    Json out = Json::object();
    for (auto& f : type.fields)
        out[f.name] = valueToJson(f.type, f.access(self));
    return out;
}

Json componentsToJson(const GameObject& go) {
    Json out = Json::object();
    // Counts how many components of each type name have been written so far. Two of type T get the
    // keys "T" and "T[1]"; without the suffix the second would overwrite the first.
    std::map<std::string, int> seen;
    for (auto& c : go.components()) {
        const TypeInfo* type = types().typeOf(*c);
        // Components without a description are skipped before counting, so they don't shift the
        // numbering.
        if (!type) continue;
        int n = seen[type->name]++;
        std::string key = n == 0 ? type->name : type->name + "[" + std::to_string(n) + "]";
        out[key] = fieldsToJson(*type, type->self(c.get()));
    }
    return out;
}

bool jsonMatches(const Json& expected, const Json& actual) {
    // Both sides are compared as doubles, so an integer 3 matches 3.0.
    if (expected.is_number() && actual.is_number()) {
        double e = expected.get<double>(), a = actual.get<double>();
        // The tolerance grows with the expected value but never falls below 1e-4: expecting 2000
        // allows a difference of 0.2, expecting 0.5 allows 0.0001.
        return std::fabs(e - a) <= 1e-4 * std::max(1.0, std::fabs(e));
    }
    if (expected.is_array()) {
        if (!actual.is_array() || actual.size() != expected.size()) return false;
        for (size_t i = 0; i < expected.size(); ++i)
            if (!jsonMatches(expected[i], actual[i])) return false;
        return true;
    }
    if (expected.is_object()) {
        if (!actual.is_object()) return false;
        // Keys found only in the actual object are ignored, at every depth, since nested objects
        // come back through this same branch.
        for (auto& [key, value] : expected.items())
            if (!actual.contains(key) || !jsonMatches(value, actual[key])) return false;
        return true;
    }
    return expected == actual;
}

}  // namespace qv
