#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/transform.h"
#include "engine/math/color.h"

namespace qv {

// A directional light: it shines along its transform's forward axis.
class Light : public Behaviour {
  public:
    Color color = Color::white();
    float intensity = 1;

    Vec3 direction() const { return transform()->forward(); }

    static void describe(TypeBuilder<Light>& t);
};

}  // namespace qv
