#pragma once
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "game/model/DamageObject.h"
#include "game/player/DEGENERATETYPE.h"

namespace game {

// A weapon a unit holds: its blow, how often it can be used and what it leaves behind.
// Shared by reference between the unit and whatever else holds the record.
struct Weapon {
    std::string weaponName;
    qv::TemplateRef playerHandPrefab;
    qv::TemplateRef WeaponEndState;
    int timesToUse = 1;
    DEGENERATETYPE degenerateType = DEGENERATETYPE::DEGENERATEONUSE;
    DamageObjectRef damageObject;
    std::string useSound;
    std::string breakSound;
    // Run time: the copy of playerHandPrefab made in the holder's hand when it was equipped.
    qv::Ref<qv::GameObject> handObject;

    // One use fewer, never below 0.
    void useWeapon();
    // A blow of the weapon found a target; the last use sounds like breaking.
    void onHitSomething();
    // Leaves the broken remains where the hand object is.
    void BreakWeapon();

    static void describe(qv::TypeBuilder<Weapon>& t);
};

using WeaponRef = std::shared_ptr<Weapon>;

}  // namespace game
