#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"

namespace qv {

template <class T>
class TypeBuilder;

struct MaterialFloat {
    std::string name;
    float value = 0;
    static void describe(TypeBuilder<MaterialFloat>& t);
};

struct MaterialColor {
    std::string name;
    Color value = Color::white();
    static void describe(TypeBuilder<MaterialColor>& t);
};

// How a surface is drawn: a main colour, a style the front end knows by name ("" is plain lit,
// "Sky" draws a gradient from the colours "top" to "bottom"), and named values such as
// "metallic", "emission" or "_MatCapStrength".
struct Material {
    std::string name;
    std::string shader;
    Color color = Color::white();
    std::vector<MaterialFloat> floats;
    std::vector<MaterialColor> colors;

    float getFloat(std::string_view key, float fallback = 0) const;
    // Adds the value when the material has none of that name.
    void setFloat(std::string_view key, float value);
    bool hasFloat(std::string_view key) const;
    Color getColor(std::string_view key, Color fallback) const;
    void setColor(std::string_view key, Color value);

    static void describe(TypeBuilder<Material>& t);
};

}  // namespace qv
