#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/reflection.h"
#include "engine/math/bounds.h"
#include "engine/math/color.h"

namespace qv {

struct Material;

// Something the front end draws, with a world-space box for visibility. Its colour is the
// material's unless overrideColor is set (or there is no material).
class Renderer : public Behaviour {
  public:
    MaterialRef material;
    Color color = Color::white();
    bool overrideColor = false;

    virtual Bounds bounds() const = 0;
    // Enabled, active, and inside the view of at least one active, enabled camera.
    bool isVisible() const;

    // Sets the per-renderer colour, which then wins over the material's.
    void setColor(Color c) {
        color = c;
        overrideColor = true;
    }
    Color effectiveColor(const Material* resolved) const;

    static void describe(TypeBuilder<Renderer>& t);
};

}  // namespace qv
