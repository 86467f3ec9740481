#pragma once
#include <cstdint>
#include <string>

#include "engine/anim/humanoid_pose.h"
#include "engine/core/behaviour.h"
#include "engine/core/reflection.h"
#include "engine/math/vec.h"

namespace qv {

class Figure;

// Keeps its object on a bone of the figure above it as the figure is posed, so what hangs
// under it (a weapon in the hand) moves with that bone. Placed after the animators have posed
// the figure each frame; headless runs place it the same way.
class FigureBone : public Behaviour {
  public:
    std::string bone = "hand.R";  // a bone's content name
    Vec3 offset;                  // from the joint, in the bone's frame (1.8 m figure units)
    Vec3 rotation;                // Euler degrees, in the bone's frame

    void lateUpdate() override;

    static void describe(TypeBuilder<FigureBone>& t);

  private:
    // The bone of `bone`, looked up again only when the name changes.
    bool resolveBone();
    // The figure on this object or above it, searched for again only after the tree changed:
    // in a crowd the search's walk through the objects was a chain of cache misses.
    const Figure* figureAbove();

    const Figure* figure_ = nullptr;
    uint64_t figureFoundAt_ = 0;  // the runtime's tree serial when figure_ was found

    bool lookedUp_ = false;
    std::string resolvedName_;
    Bone resolved_ = Bone::Hips;
    bool resolvedOk_ = false;
    PlacedChain chain_;
    EulerTurn ownTurn_;  // of `rotation`
};

}  // namespace qv
