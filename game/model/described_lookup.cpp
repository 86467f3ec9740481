#include "game/model/described_lookup.h"

namespace game {

qv::Component* describedComponent(const qv::GameObject& go, std::string_view typeName) {
    for (auto& c : go.components()) {
        const qv::TypeInfo* type = qv::types().typeOf(*c);
        if (type && type->name == typeName) return c.get();
    }
    return nullptr;
}

qv::Component* describedComponentInChildren(const qv::GameObject& go, std::string_view typeName) {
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
    if (!m || m->isRoutine) return false;
    m->call(type->self(&c), arg);
    return true;
}

const void* describedFieldAddress(qv::Component& c, std::string_view field,
                                  const std::type_info& cppType) {
    const qv::TypeInfo* type = qv::types().typeOf(c);
    const qv::FieldInfo* f = type ? type->field(field) : nullptr;
    if (!f || f->type.cppType != std::type_index(cppType)) return nullptr;
    return f->access(type->self(&c));
}

}  // namespace game
