/*
 * Reaches components, their methods and their fields by described name instead of by C++ type.
 * Each call first finds the component's TypeInfo, then the member in it, and only then touches the
 * instance through type->self. A type or member that is not described ends the call with null,
 * false or an empty list. Handles take a separate path from plain fields, because what they yield
 * is their target and not their own storage.
 */
#include "game/model/described_lookup.h"

namespace game {

// The name must match exactly, and components without a registered type are passed over. Activity
// is not checked here; the two searches below do that before calling.
qv::Component* describedComponent(const qv::GameObject& go, std::string_view typeName) {
    for (auto& c : go.components()) {
        const qv::TypeInfo* type = qv::types().typeOf(*c);
        if (type && type->name == typeName) return c.get();
    }
    return nullptr;
}

qv::Component* describedComponentInChildren(const qv::GameObject& go, std::string_view typeName) {
    // Tested at every level of the recursion, so an inactive object hides its whole subtree.
    if (!go.activeInHierarchy()) return nullptr;
    if (auto* c = describedComponent(go, typeName)) return c;
    for (qv::Transform* child : go.transform()->children())
        if (auto* c = describedComponentInChildren(*child->gameObject(), typeName)) return c;
    return nullptr;
}

qv::Component* findDescribed(const qv::Runtime& rt, std::string_view typeName) {
    for (qv::GameObject* go : rt.allObjects())
        if (go->activeInHierarchy())
            if (auto* c = describedComponent(*go, typeName)) return c;
    return nullptr;
}

bool callDescribed(qv::Component& c, std::string_view method, const qv::Value& arg) {
    const qv::TypeInfo* type = qv::types().typeOf(c);
    const qv::MethodInfo* m = type ? type->method(method) : nullptr;
    // Routines are refused, so true means that an ordinary method was called.
    if (!m || m->isRoutine) return false;
    m->call(type->self(&c), arg);
    return true;
}

namespace {

bool isHandle(const qv::FieldType& t) {
    return t.kind == qv::FieldKind::ObjectRef || t.kind == qv::FieldKind::ComponentRef;
}

qv::GameObject* objectOf(qv::Object* o) {
    // An Object may be the game object itself or a component on it. A null pointer fails both
    // casts and comes out as null, so callers can pass an unset handle straight in.
    if (auto* go = dynamic_cast<qv::GameObject*>(o)) return go;
    if (auto* component = dynamic_cast<qv::Component*>(o)) return component->gameObject();
    return nullptr;
}

}  // namespace

void* describedFieldAddress(qv::Component& c, std::string_view field,
                            const std::type_info& cppType) {
    const qv::TypeInfo* type = qv::types().typeOf(c);
    const qv::FieldInfo* f = type ? type->field(field) : nullptr;
    // A handle's or shared record's type names its target, not the field itself.
    if (!f || isHandle(f->type) || f->type.kind == qv::FieldKind::SharedRecord) return nullptr;
    // The exact type is required because describedField casts the address blindly: asking for an
    // int where the field is a float gives null, not reinterpreted bytes.
    if (f->type.cppType != std::type_index(cppType)) return nullptr;
    return f->access(type->self(&c));
}

qv::Object* describedRef(qv::Component& c, std::string_view field) {
    const qv::TypeInfo* type = qv::types().typeOf(c);
    const qv::FieldInfo* f = type ? type->field(field) : nullptr;
    if (!f || !isHandle(f->type)) return nullptr;
    return f->type.getRef(f->access(type->self(&c)));
}

qv::GameObject* describedObject(qv::Component& c, std::string_view field) {
    return objectOf(describedRef(c, field));
}

std::vector<qv::GameObject*> describedObjects(qv::Component& c, std::string_view field) {
    std::vector<qv::GameObject*> out;
    const qv::TypeInfo* type = qv::types().typeOf(c);
    const qv::FieldInfo* f = type ? type->field(field) : nullptr;
    if (!f || f->type.kind != qv::FieldKind::Array || !isHandle(*f->type.element)) return out;
    void* array = f->access(type->self(&c));
    // Unset handles are dropped, so the result can be shorter than the array and its indices need
    // not match: A, unset, B gives A, B.
    for (size_t i = 0; i < f->type.size(array); ++i)
        if (qv::GameObject* go = objectOf(f->type.element->getRef(f->type.at(array, i))))
            out.push_back(go);
    return out;
}

}  // namespace game
