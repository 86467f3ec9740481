/*
 * Answers lookups on the type descriptions that registration fills in: fields, methods and enum
 * entries by name, and whole types by C++ type, name or component number. TypeRegistry owns the
 * TypeInfo objects in types_, while byName_ and byNumber_ hold plain pointers to them, so slot()
 * has to keep the three in step. FieldType keeps a C++ type index rather than a pointer and goes
 * back to the registry through types() when asked for details, so a type may be registered after
 * the fields that use it.
 */
#include "engine/core/reflection.h"

#include "engine/core/component.h"
#include "engine/core/component_cast.h"

namespace qv {

const EnumInfo* FieldType::enumInfo() const {
    return types().findEnum(cppType);
}

// Works for Record and SharedRecord alike, because fieldTypeOf stores the pointee's type for a
// shared_ptr; null when that type is not registered.
const TypeInfo* FieldType::record() const {
    return types().find(cppType);
}

std::string FieldType::describe() const {
    switch (kind) {
        case FieldKind::Bool:
            return "bool";
        case FieldKind::Int:
            return "int";
        case FieldKind::Float:
            return "float";
        case FieldKind::String:
            return "string";
        case FieldKind::Vec2:
            return "vector2";
        case FieldKind::Vec3:
            return "vector3";
        case FieldKind::Quat:
            return "rotation";
        case FieldKind::Color:
            return "colour";
        case FieldKind::Enum: {
            auto* e = enumInfo();
            return "enum " + (e ? e->name : std::string("?"));
        }
        case FieldKind::ObjectRef:
            return "object reference";
        case FieldKind::ComponentRef: {
            auto* t = types().find(cppType);
            return "reference to " + (t ? t->name : std::string("component"));
        }
        case FieldKind::Asset:
            return "asset name";
        case FieldKind::Array:
            return "array of " + element->describe();
        case FieldKind::Record:
        case FieldKind::SharedRecord: {
            auto* t = record();
            return "record " + (t ? t->name : std::string("?"));
        }
    }
    return "?";
}

const std::string* EnumInfo::nameOf(int value) const {
    for (auto& [n, v] : entries)
        if (v == value) return &n;
    return nullptr;
}

const int* EnumInfo::valueOf(std::string_view n) const {
    for (auto& [name, v] : entries)
        if (name == n) return &v;
    return nullptr;
}

const FieldInfo* TypeInfo::field(std::string_view n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::method(std::string_view n) const {
    // Later declarations (the derived class's own) win over imported base ones.
    const MethodInfo* found = nullptr;
    for (auto& m : methods)
        if (m.name == n) found = &m;
    return found;
}

// One pass is enough, because TypeBuilder::base() also copies in the bases of the base it imports.
bool TypeInfo::derivesFrom(std::type_index t) const {
    if (cppType == t) return true;
    for (auto& b : bases)
        if (b == t) return true;
    return false;
}

TypeRegistry& TypeRegistry::instance() {
    static TypeRegistry registry;
    return registry;
}

TypeInfo& TypeRegistry::slot(std::type_index t, std::string name) {
    auto& p = types_[t];
    // The old name must go before p is replaced, or byName_ would keep a pointer to the destroyed
    // TypeInfo when a type is registered again under a new name.
    if (p) byName_.erase(p->name);
    p = std::make_unique<TypeInfo>();
    p->name = std::move(name);
    p->cppType = t;
    byName_[p->name] = p.get();
    uint32_t number = componentTypeNumber(t);
    // Numbers without a registered type stay null: with 3 slots, number 5 grows the table to 6 and
    // leaves 3 and 4 empty.
    if (number >= byNumber_.size()) byNumber_.resize(number + 1, nullptr);
    byNumber_[number] = p.get();
    return *p;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::find(std::type_index t) const {
    auto it = types_.find(t);
    return it == types_.end() ? nullptr : it->second.get();
}

const EnumInfo* TypeRegistry::findEnum(std::type_index t) const {
    auto it = enums_.find(t);
    return it == enums_.end() ? nullptr : &it->second;
}

// A type number of 0 falls through to a lookup by dynamic type; a number beyond the table gives
// null.
const TypeInfo* TypeRegistry::typeOf(const Component& c) const {
    // Attached components carry their type's number, which saves a search by type name.
    if (uint32_t n = c.typeNumber()) return n < byNumber_.size() ? byNumber_[n] : nullptr;
    return find(std::type_index(typeid(c)));
}

std::vector<const TypeInfo*> TypeRegistry::all() const {
    std::vector<const TypeInfo*> out;
    for (auto& [n, t] : byName_)
        out.push_back(t);
    return out;
}

}  // namespace qv
