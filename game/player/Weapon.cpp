/*
 * Counts down a weapon's uses, swaps in its breaking sound and spawns its remains; the owner
 * decides when it is worn out.
 */
#include "game/player/Weapon.h"

#include <algorithm>

#include "engine/content/assets.h"
#include "engine/core/runtime.h"

namespace game {

void Weapon::useWeapon() {
    timesToUse = std::clamp(timesToUse - 1, 0, 1000);
}

void Weapon::onHitSomething() {
    // The use is counted before the test below: with two uses left, a hit lowers the count to 1
    // and the breaking sound is set for the next blow.
    if (degenerateType == DEGENERATETYPE::DEGENERATEONHIT) useWeapon();
    if (timesToUse == 1 && damageObject) damageObject->hitSFX = breakSound;
}

void Weapon::BreakWeapon() {
    qv::GameObject* hand = handObject.get();
    // The remains need the hand object's position, so without one nothing is spawned.
    if (WeaponEndState.empty() || !hand) return;
    qv::Runtime& rt = hand->runtime();
    qv::Assets::of(rt).instantiate(WeaponEndState.name, hand->transform()->position());
}

void Weapon::describe(qv::TypeBuilder<Weapon>& t) {
    t.field("weaponName", &Weapon::weaponName)
        .field("playerHandPrefab", &Weapon::playerHandPrefab)
        .field("WeaponEndState", &Weapon::WeaponEndState)
        .field("timesToUse", &Weapon::timesToUse)
        .field("degenerateType", &Weapon::degenerateType)
        .field("damageObject", &Weapon::damageObject)
        .field("useSound", &Weapon::useSound)
        .field("breakSound", &Weapon::breakSound)
        .field("handObject", &Weapon::handObject);
}

}  // namespace game
