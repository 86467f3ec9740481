/*
 * Declares a text that takes its colour, offset and lifetime from its fields when it starts.
 */
#pragma once
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/reflection.h"
#include "engine/math/color.h"
#include "engine/math/vec.h"

namespace game {

// A short-lived coloured number over a unit.
class floating_text : public qv::Behaviour {
  public:
    // If this is empty, start logs an error and leaves the mesh's colour alone.
    std::vector<qv::Color> random_colors;
    // Seconds, counted from start.
    float DestoryTime = 3;
    qv::Vec3 offset{0, 2, 0};
    qv::Vec3 RandomizeIntensity{0.5f, 0, 0};

    void start() override;

    static void describe(qv::TypeBuilder<floating_text>& t);
};

}  // namespace game
