#pragma once
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/reflection.h"

namespace game {

// One attack, authored on the attacker and shared by reference: the attacker writes
// `inflictor` at each use, and other owners may rewrite fields that all holders then see.
struct DamageObject {
    std::string animTrigger;
    int damage = 0;
    float duration = 1;
    float comboResetTime = 0.5f;
    float forwardForce = 0;
    float knockBackForce = 0;
    std::string hitSFX;
    bool knockDown = false;
    bool slowMotionEffect = false;
    bool DefenceOverride = false;
    bool Zoom = false;
    bool isGroundAttack = false;
    qv::ClipRef animationClip;
    float animationSpeed = 1;
    float CollSize = 0;
    float collDistance = 0;
    float collHeight = 0;
    float hitTime = 0;
    qv::Ref<qv::GameObject> inflictor;

    DamageObject() = default;
    DamageObject(int _damage, qv::GameObject* _inflictor)
        : damage(_damage), inflictor(_inflictor) {}

    static void describe(qv::TypeBuilder<DamageObject>& t);
};

using DamageObjectRef = std::shared_ptr<DamageObject>;

}  // namespace game
