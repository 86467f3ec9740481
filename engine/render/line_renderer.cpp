/*
 * Stores a line's points, converts them to world space and bounds them. Both bounds and
 * worldPositions honour useWorldSpace, and bounds builds on the converted points.
 */
#include "engine/render/line_renderer.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace qv {

void LineRenderer::describe(TypeBuilder<LineRenderer>& t) {
    t.base<Renderer>();
    t.field("positions", &LineRenderer::positions)
        .field("width", &LineRenderer::width)
        .field("useWorldSpace", &LineRenderer::useWorldSpace);
}

void LineRenderer::setPositionCount(int count) {
    // A negative count empties the line; growing keeps the existing points.
    positions.resize(static_cast<size_t>(count < 0 ? 0 : count));
}

void LineRenderer::setPosition(int index, Vec3 p) {
    if (index < 0 || index >= positionCount()) {
        log::error("LineRenderer on '" + gameObject()->name + "': position index " +
                   std::to_string(index) + " is outside 0.." + std::to_string(positionCount() - 1));
        return;
    }
    positions[static_cast<size_t>(index)] = p;
}

Vec3 LineRenderer::getPosition(int index) const {
    // Unlike setPosition, a bad index is not logged and reads as a default point.
    if (index < 0 || index >= positionCount()) return {};
    return positions[static_cast<size_t>(index)];
}

std::vector<Vec3> LineRenderer::worldPositions() const {
    if (useWorldSpace) return positions;
    std::vector<Vec3> out;
    out.reserve(positions.size());
    Mat4 toWorld = transform()->localToWorld();
    for (Vec3 p : positions)
        out.push_back(toWorld.transformPoint(p));
    return out;
}

Bounds LineRenderer::bounds() const {
    std::vector<Vec3> points = worldPositions();
    // A line without points still gets a place: an empty box at its object.
    if (points.empty()) return {transform()->position(), {}};
    // Starting from the first point keeps the world origin out of the box.
    Bounds box{points.front(), {}};
    for (Vec3 p : points)
        box.encapsulate(p);
    // Extents are half sizes, so a width of 0.1 adds 0.05 on every side.
    box.extents += Vec3::one() * (width * 0.5f);
    return box;
}

}  // namespace qv
