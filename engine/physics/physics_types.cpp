/*
 * Publishes the physics components and the constraint flags to the type registry under string
 * names, after making sure the core types have been registered.
 */
#include "engine/physics/physics_types.h"

#include "engine/core/core_types.h"
#include "engine/core/register.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_joint.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/physics/spring_joint.h"

namespace qv {

void registerPhysicsTypes() {
    auto& reg = types();
    // Rigidbody stands for the whole batch: once it is registered, a repeat call skips everything
    // below, so a type added to this function needs no check of its own.
    if (reg.of<Rigidbody>()) return;
    registerCoreTypes();
    // Each axis has its own bit, so values combine with OR. The last three are such sums:
    // FreezePosition is 2 + 4 + 8 = 14, FreezeRotation 16 + 32 + 64 = 112, and FreezeAll 14 + 112
    // = 126.
    reg.addEnum<RigidbodyConstraints>("RigidbodyConstraints", {{"None", 0},
                                                               {"FreezePositionX", 2},
                                                               {"FreezePositionY", 4},
                                                               {"FreezePositionZ", 8},
                                                               {"FreezeRotationX", 16},
                                                               {"FreezeRotationY", 32},
                                                               {"FreezeRotationZ", 64},
                                                               {"FreezePosition", 14},
                                                               {"FreezeRotation", 112},
                                                               {"FreezeAll", 126}});
    reg.addComponent<Rigidbody>("Rigidbody");
    reg.addComponent<BoxCollider>("BoxCollider");
    reg.addComponent<SphereCollider>("SphereCollider");
    reg.addComponent<CapsuleCollider>("CapsuleCollider");
    reg.addComponent<MeshCollider>("MeshCollider");
    reg.addComponent<SpringJoint>("SpringJoint");
    reg.addComponent<CharacterJoint>("CharacterJoint");
}

}  // namespace qv
