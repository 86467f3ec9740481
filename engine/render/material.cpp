/*
 * Looks up and edits a material's named floats and colours, and describes the material types to
 * the reflection builder. Getters and setters share one linear search by name, which yields a
 * pointer into the vector or null. The getters turn null into the caller's fallback, and the
 * setters turn it into an appended entry, so setting a name again overwrites its value.
 */
#include "engine/render/material.h"

#include "engine/core/reflection.h"

namespace qv {

void MaterialFloat::describe(TypeBuilder<MaterialFloat>& t) {
    t.field("name", &MaterialFloat::name).field("value", &MaterialFloat::value);
}

void MaterialColor::describe(TypeBuilder<MaterialColor>& t) {
    t.field("name", &MaterialColor::name).field("value", &MaterialColor::value);
}

void Material::describe(TypeBuilder<Material>& t) {
    t.field("name", &Material::name)
        .field("shader", &Material::shader)
        .field("color", &Material::color)
        .field("floats", &Material::floats)
        .field("colors", &Material::colors);
}

namespace {
// Returns the first match; later entries of the same name are ignored. The pointer holds only
// until the vector next grows.
template <class List>
auto* findNamed(List& list, std::string_view key) {
    for (auto& entry : list)
        if (entry.name == key) return &entry;
    // The cast gives null the same pointer type as &entry, const or not, which the deduced return
    // type needs.
    return static_cast<decltype(&list[0])>(nullptr);
}
}  // namespace

float Material::getFloat(std::string_view key, float fallback) const {
    const MaterialFloat* f = findNamed(floats, key);
    return f ? f->value : fallback;
}

void Material::setFloat(std::string_view key, float value) {
    if (MaterialFloat* f = findNamed(floats, key)) {
        f->value = value;
    } else {
        floats.push_back({std::string(key), value});
    }
}

bool Material::hasFloat(std::string_view key) const {
    return findNamed(floats, key) != nullptr;
}

Color Material::getColor(std::string_view key, Color fallback) const {
    const MaterialColor* c = findNamed(colors, key);
    return c ? c->value : fallback;
}

void Material::setColor(std::string_view key, Color value) {
    if (MaterialColor* c = findNamed(colors, key)) {
        c->value = value;
    } else {
        colors.push_back({std::string(key), value});
    }
}

}  // namespace qv
