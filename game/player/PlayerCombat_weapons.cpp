// The player's weapons: equipping, using, wearing out and dropping a held weapon, picking
// items up, the bat and sword swings, and the control set of the level type. The rest of
// PlayerCombat is in PlayerCombat.cpp.
#include "engine/anim/animator.h"
#include "engine/content/assets.h"
#include "engine/core/runtime.h"
#include "game/level/IngameGui.h"
#include "game/level/game_starter.h"
#include "game/level/scene_switches.h"
#include "game/model/GlobalAudioPlayer.h"
#include "game/player/PlayerCombat.h"
#include "game/player/weapon_equip.h"
#include "game/units/UnitAnimator.h"

namespace game {

namespace {

// The weapon chosen in the menu gives way to the level type's weapon in the same hand.
void showMenuWeapon(const PlayerCombat& combat, bool on) {
    // A fighter without a weapon_equip among its children is left as it is.
    if (auto* look = combat.getComponentInChildren<weapon_equip>()) {
        if (on)
            look->Show_Weapon();
        else
            look->Hide_Weapon();
    }
}

}  // namespace

void PlayerCombat::useCurrentWeapon() {
    Weapon* weapon = currentWeapon.get();
    if (!weapon || !weapon->damageObject) return;
    // A reference, not a copy: the inflictor is written into the weapon's own record, the same one
    // lastAttack points to.
    DamageObject& blow = *weapon->damageObject;
    setState(UNITSTATE::USEWEAPON);
    TurnToDir(currentDirection);
    lastAttackInput = "WeaponAttack";
    lastAttackTime = now();
    lastAttack = weapon->damageObject;
    blow.inflictor = gameObject();
    lastAttackDirection = currentDirection;
    if (!blow.animTrigger.empty())
        if (UnitAnimator* a = animator.get()) a->SetAnimatorTrigger(blow.animTrigger);
    if (!weapon->useSound.empty()) GlobalAudioPlayer::PlaySFX(weapon->useSound);
    // The player becomes ready when the blow's duration is over. The weapon's destruction below
    // waits just as long, so it does not vanish in mid-swing.
    invoke("Ready", blow.duration);
    if (weapon->degenerateType == DEGENERATETYPE::DEGENERATEONUSE) {
        weapon->useWeapon();
        // The count is read after useWeapon, so 0 means this was the last use. The other types are
        // not counted down here and break on the blow made with 1 left.
        if (weapon->timesToUse == 0) startCoroutine(destroyCurrentWeapon(blow.duration));
    } else if (weapon->timesToUse == 1) {
        startCoroutine(destroyCurrentWeapon(blow.duration));
    }
    if (IngameGui* gui = ingame_gui_Script.get()) {
        gui->display_bullets(weapon->timesToUse);
        // The last round leaves the gun empty (it breaks after the shot); the HUD offers a reload.
        if (weapon == Gun.get() && weapon->timesToUse == 0) gui->show_reload_btn();
    }
}

qv::Routine PlayerCombat::ReloadGun() {
    co_await qv::waitSeconds(GunReloadTime);
    // Checked after the wait, since the player may have died while reloading.
    if (!Gun || isDead) co_return;
    // Filled before equipping, so the gun is already loaded when it is back in the hand. Equipping
    // is needed because destroyCurrentWeapon empties currentWeapon after the last round.
    Gun->timesToUse = GunMagazine;
    equipWeapon(Gun);
    if (IngameGui* gui = ingame_gui_Script.get()) {
        gui->display_bullets(Gun->timesToUse);
        setActive(gui->reload_btn, false);
    }
}

void PlayerCombat::equipWeapon(const WeaponRef& weapon) {
    // An empty reference clears the current weapon and stops there, leaving controls and models as
    // they were.
    currentWeapon = weapon;
    if (!weapon) return;
    if (weapon->damageObject) weapon->damageObject->inflictor = gameObject();
    // A content without a gun controller keeps the fighter's own, which knows the gun's moves.
    if (!GunAnimator.empty())
        if (qv::Transform* model = transform()->getChild(0))
            if (auto* a = model->gameObject()->getComponent<qv::Animator>())
                a->setRuntimeAnimatorController(GunAnimator);
    if (IngameGui* gui = ingame_gui_Script.get())
        if (game_starter* starter = gui->_GameStarterScript.get()) {
            setActive(starter->FightingControls, false);
            setActive(starter->ShootingControls, true);
        }
    setActive(GunInHand, true);
    if (!weapon->playerHandPrefab.empty())
        if (qv::Transform* hand = weaponBone.get())
            weapon->handObject =
                qv::Assets::of(runtime()).instantiate(weapon->playerHandPrefab.name, hand);
}

qv::Routine PlayerCombat::destroyCurrentWeapon(float delay) {
    co_await qv::waitSeconds(delay);
    Weapon* weapon = currentWeapon.get();
    // The hand may have been emptied during the delay.
    if (!weapon) co_return;
    if (weapon->degenerateType == DEGENERATETYPE::DEGENERATEONUSE)
        GlobalAudioPlayer::PlaySFX(weapon->breakSound);
    // The remains are left where the hand was, before the hand's model goes.
    weapon->BreakWeapon();
    if (qv::GameObject* hand = weapon->handObject.get()) runtime().destroy(hand);
    // Only the player's hold on the current weapon is dropped. Gun is a separate reference, which
    // ReloadGun uses to bring the gun back.
    currentWeapon.reset();
}

void PlayerCombat::ItemInRange(qv::GameObject* item) {
    itemInRange = item;
}

void PlayerCombat::ItemOutOfRange(qv::GameObject* item) {
    // Compared first, because ranges can overlap: if B came into range after A, leaving A must not
    // clear B.
    if (itemInRange.get() == item) itemInRange = {};
}

void PlayerCombat::interactWithItem() {
    if (!itemInRange) return;
    if (UnitAnimator* a = animator.get()) a->SetAnimatorTrigger("Pickup");
    setState(UNITSTATE::PICKUPITEM);
    SetVelocity(qv::Vec3::zero());
    invoke("Ready", 0.3f);
    // The item is taken 0.2 s into the move, before Ready ends it at 0.3 s.
    invoke("pickupItem", 0.2f);
}

void PlayerCombat::pickupItem() {
    // The item can leave range or vanish in those 0.2 s, and then nothing is picked up.
    if (qv::GameObject* item = itemInRange.get()) item->sendMessage("OnPickup", gameObject());
}

bool PlayerCombat::randomSwing(const std::vector<DamageObjectRef>& swings, UNITSTATE s) {
    // The result tells the caller whether a swing began. An empty list has to be caught first, as
    // there would be no valid index to draw; three swings give 0, 1 or 2.
    if (swings.empty()) return false;
    const DamageObjectRef& swing =
        swings[runtime().random().range(0, static_cast<int>(swings.size()))];
    if (!swing) return false;
    CanAttackNext = false;
    doAttack(swing, s, swing->animTrigger);
    return true;
}

void PlayerCombat::Switch_COntrols(Level_Type leveType) {
    if (leveType != Level_Type::Fighting) showMenuWeapon(*this, false);
    switch (leveType) {
        case Level_Type::Shooting:
            // The gun's count at this moment becomes the full magazine: a gun that comes with 12
            // rounds is reloaded to 12 by ReloadGun.
            if (Gun) GunMagazine = Gun->timesToUse;
            equipWeapon(Gun);
            setActive(GunInHand, true);
            if (IngameGui* gui = ingame_gui_Script.get())
                if (Gun) gui->display_bullets(Gun->timesToUse);
            break;
        case Level_Type::Sword:
            setActive(SwordInHand, true);
            for (const auto& sword : SwordsInHands)
                setActive(sword, true);
            break;
        case Level_Type::BaseBallBat:
            setActive(BaseBallBatInHand, true);
            break;
        // The menu weapon was not hidden for this type, so there is nothing to set up.
        case Level_Type::Fighting:
            break;
    }
}

void PlayerCombat::Draw_BaseBallBat() {
    // The menu weapon goes before the bat appears, and Un_Draw_BaseBallBat works in the reverse
    // order, so the two are not shown together.
    showMenuWeapon(*this, false);
    setActive(BaseBallBatInHand, true);
}

void PlayerCombat::Un_Draw_BaseBallBat() {
    setActive(BaseBallBatInHand, false);
    showMenuWeapon(*this, true);
}

}  // namespace game
