#pragma once
#include <vector>

#include "engine/render/renderer.h"

namespace qv {

// A strip through its points, `width` wide. Points are in world space, or in the object's
// space when useWorldSpace is off.
class LineRenderer : public Renderer {
  public:
    std::vector<Vec3> positions;
    float width = 0.1f;
    bool useWorldSpace = true;

    int positionCount() const { return static_cast<int>(positions.size()); }
    void setPositionCount(int count);
    // An index outside the points is a logged error and changes nothing.
    void setPosition(int index, Vec3 p);
    Vec3 getPosition(int index) const;
    std::vector<Vec3> worldPositions() const;

    // Around the points, widened by half the width.
    Bounds bounds() const override;

    static void describe(TypeBuilder<LineRenderer>& t);
};

}  // namespace qv
