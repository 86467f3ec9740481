#pragma once
#include <cstdint>

#include "engine/core/component.h"
#include "engine/math/bounds.h"
#include "engine/physics/shape.h"

namespace qv {

class Rigidbody;

// Base of the collision shapes. Shapes stay axis-aligned in the world: the transform's
// rotation places the centre but does not turn the shape; the lossy scale sizes it.
class Collider : public Component {
  public:
    bool isTrigger = false;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isEnabled() const override { return enabled_; }

    // The box around the shape in world space.
    Bounds bounds() const { return worldShape().bounds(); }
    // The body this collider moves with: the nearest rigid body on its object or a parent.
    Rigidbody* attachedRigidbody() const;
    virtual Shape worldShape() const = 0;

    void onEnable() override;
    void onDisable() override;

    static void describe(TypeBuilder<Collider>& t);

  protected:
    // A point given in the object's own space, in world space.
    Vec3 worldPoint(Vec3 local) const;
    // The world box of a local box.
    Shape worldBox(Vec3 center, Vec3 size) const;

  private:
    friend class PhysicsWorld;
    bool enabled_ = true;
    uint64_t worldId_ = 0;     // order of joining the physics world; 0 while outside it
    uint32_t querySlot_ = 0;   // in the world's query index, while in the world
    bool queryStale_ = false;  // its shape there waits to be recomputed
};

}  // namespace qv
