#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace qv::test {

// A small stage: a floor whose top is at y = 0, and helpers for boxes and upright units
// (a body with a capsule of radius 0.5 and height 2 standing on its position).
class PhysicsFixture : public ::testing::Test {
  protected:
    PhysicsFixture() { registerPhysicsTypes(); }

    PhysicsWorld& world() { return PhysicsWorld::of(rt); }

    BoxCollider* box(const std::string& name, Vec3 center, Vec3 size, int layer = 0) {
        GameObject* go = rt.createObject(name);
        go->layer = layer;
        go->transform()->setPosition(center);
        BoxCollider* c = go->addComponent<BoxCollider>();
        c->size = size;
        return c;
    }
    BoxCollider* floor() { return box("Floor", {0, -0.5f, 0}, {40, 1, 10}); }

    Rigidbody* unit(const std::string& name, Vec3 position, int layer = 0) {
        GameObject* go = rt.createObject(name);
        go->layer = layer;
        go->transform()->setPosition(position);
        Rigidbody* body = go->addComponent<Rigidbody>();
        body->freezeRotation = true;
        CapsuleCollider* capsule = go->addComponent<CapsuleCollider>();
        capsule->center = {0, 1, 0};
        capsule->radius = 0.5f;
        capsule->height = 2;
        return body;
    }

    // One frame holding exactly one physics step.
    void step(int count = 1) {
        for (int i = 0; i < count; ++i)
            rt.tick(0.02f);
    }

    Runtime rt;
};

}  // namespace qv::test
