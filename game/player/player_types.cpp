/*
 * Enters the player-side classes into the engine's type registry under text names. Behaviours go
 * in as components, while plain data such as Weapon goes in as records. The whole set is guarded
 * by one lookup, so calling the function again does nothing.
 */
#include "game/player/player_types.h"

#include "engine/core/register.h"
#include "game/player/BreakableObject.h"
#include "game/player/CombatEventRelay.h"
#include "game/player/DEGENERATETYPE.h"
#include "game/player/HealthPickup.h"
#include "game/player/InputControl.h"
#include "game/player/InputManager.h"
#include "game/player/InputManagerScriptSteps.h"
#include "game/player/ItemManager.h"
#include "game/player/Joy_Stick_Handler.h"
#include "game/player/KillBox.h"
#include "game/player/PlayerCombat.h"
#include "game/player/PlayerMovement.h"
#include "game/player/PlayerSpawnPoint.h"
#include "game/player/Projectile.h"
#include "game/player/ProjectileSpawnPos.h"
#include "game/player/SpawnItemOnDestroy.h"
#include "game/player/SwitchControls.h"
#include "game/player/UIButton.h"
#include "game/player/UIJoystick.h"
#include "game/player/Weapon.h"
#include "game/player/WeaponPickup.h"
#include "game/player/weapon_equip.h"

namespace game {

void registerPlayerTypes() {
    auto& reg = qv::types();
    // InputManager stands for the whole set: once it is known, everything below is skipped. A type
    // registered only under this guard is missed if InputManager was registered elsewhere first.
    if (reg.of<InputManager>()) return;
    reg.addRecord<InputControl>("InputControl");
    reg.addComponent<InputManager>("InputManager");
    reg.addComponent<UIButton>("UIButton");
    reg.addComponent<UIJoystick>("UIJoystick");
    reg.addComponent<Joy_Stick_Handler>("Joy_Stick_Handler");
    reg.addComponent<SwitchControls>("SwitchControls");
    reg.addComponent<PlayerCombat>("PlayerCombat");
    reg.addComponent<PlayerMovement>("PlayerMovement");
    reg.addComponent<CombatEventRelay>("CombatEventRelay");
    reg.addComponent<PlayerSpawnPoint>("PlayerSpawnPoint");
    // The numbers are written out by hand and must agree with the enum's own values. It is
    // registered ahead of Weapon, whose degenerateType field has this type.
    reg.addEnum<DEGENERATETYPE>("DEGENERATETYPE", {{"DEGENERATEONUSE", 0}, {"DEGENERATEONHIT", 1}});
    reg.addRecord<Weapon>("Weapon");
    reg.addComponent<WeaponPickup>("WeaponPickup");
    reg.addComponent<weapon_equip>("weapon_equip");
    reg.addComponent<Projectile>("Projectile");
    reg.addComponent<ProjectileSpawnPos>("ProjectileSpawnPos");
    reg.addComponent<KillBox>("KillBox");
    reg.addComponent<HealthPickup>("HealthPickup");
    reg.addComponent<BreakableObject>("BreakableObject");
    reg.addComponent<SpawnItemOnDestroy>("SpawnItemOnDestroy");
    reg.addComponent<ItemManager>("ItemManager");
    // Inside the guard as well, so the input script steps are registered together with the types
    // and not repeated.
    registerInputScriptSteps();
}

}  // namespace game
