/*
 * Keeps a unit's hit points within range and tells the rest of the game about them. Damage and
 * healing both go through clampedHp, then refresh the player's bar and raise onHealthChange with
 * the unit's root. Damage that leaves 0 also sends "Death" to that root before the event goes out.
 * Tags decide the extras: "Player" drives the HUD bar, "Enemy" gets floating numbers and the
 * "dead" tag.
 */
#include "game/units/HealthSystem.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/content/assets.h"
#include "engine/core/field_rules.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/image.h"
#include "game/model/DIRECTION.h"
#include "game/units/EnemyAI.h"
#include "game/units/UnitAnimator.h"

namespace game {

namespace {

// Kept within 0..maxHp; the sum is taken in 64 bits so huge blows cannot overflow.
int clampedHp(int64_t hp, int maxHp) {
    return static_cast<int>(std::max<int64_t>(0, std::min<int64_t>(hp, maxHp)));
}

void fillHealthBar(const qv::Ref<qv::GameObject>& bar, float fill) {
    qv::GameObject* go = bar.get();
    if (auto* image = go ? go->getComponent<qv::Image>() : nullptr) image->setFillAmount(fill);
}

qv::GameObject* unitRoot(const qv::Component& c) {
    return c.transform()->root()->gameObject();
}

}  // namespace

// The first event gives listeners the opening value without waiting for a blow. The bar is looked
// up by tag for the player alone, replacing any reference set earlier.
void HealthSystem::start() {
    SendHealthUpdateEvent();
    if (compareTag("Player")) Health_Bar = runtime().findWithTag("health_bar");
}

// An invulnerable unit loses nothing, yet its bar and the event are still refreshed.
void HealthSystem::SubstractHealth(int damage) {
    if (!invulnerable) {
        // With 5 points left, a blow of 8 gives -3, which is stored as 0.
        CurrentHp = clampedHp(static_cast<int64_t>(CurrentHp) - damage, MaxHp);
        // A blow on a unit already at 0 comes through here again, so receivers of "Death" must
        // tolerate repeats.
        if (CurrentHp == 0) {
            // Re-tagged before the message and the event, so listeners to either already see
            // "dead".
            if (compareTag("Enemy")) gameObject()->tag = "dead";
            unitRoot(*this)->sendMessage("Death");
        }
    }
    // Converted to float before dividing; 5 / 20 in integers would give 0 rather than 0.25.
    currentHp_Float = static_cast<float>(CurrentHp);
    maxHp_Float = static_cast<float>(MaxHp);
    if (compareTag("Player")) fillHealthBar(Health_Bar, currentHp_Float / maxHp_Float);
    if (compareTag("Enemy") && Show_Floating_health && !Floatingrexrprefab.empty() && CurrentHp > 0)
        ShowFloatingtext();
    SendHealthUpdateEvent();
}

// Works from 0 as well, which is how TrainingDummy gets back up. Healing past MaxHp stops at
// MaxHp.
void HealthSystem::AddHealth(int amount) {
    CurrentHp = clampedHp(static_cast<int64_t>(CurrentHp) + amount, MaxHp);
    if (compareTag("Player"))
        fillHealthBar(Health_Bar, static_cast<float>(CurrentHp) / static_cast<float>(MaxHp));
    SendHealthUpdateEvent();
}

// With MaxHp 20 and CurrentHp 5 this sends 0.05 * 5 = 0.25. At 0 points and a positive MaxHp the
// result is exactly 0, which UIHUDHealthBar relies on when it compares with 0.
void HealthSystem::SendHealthUpdateEvent() {
    if (onHealthChange.empty()) return;
    const float percentage = (1.0f / static_cast<float>(MaxHp)) * static_cast<float>(CurrentHp);
    onHealthChange.invoke(percentage, unitRoot(*this));
}

void HealthSystem::ShowFloatingtext() {
    qv::Runtime& rt = runtime();
    qv::GameObject* number = qv::Assets::of(rt).instantiate(
        Floatingrexrprefab.name, transform()->position(), qv::Quat::identity(), transform());
    if (!number) return;
    if (auto* text = number->getComponentInChildren<qv::TextMesh>())
        text->text = std::to_string(CurrentHp);
    // Turned to read correctly over an enemy that faces +x.
    bool facesLeft = false;
    // A unit without an EnemyAI counts as facing right and gets no half turn.
    if (auto* ai = getComponent<EnemyAI>()) facesLeft = ai->currentDirection == DIRECTION::Left;
    number->transform()->setLocalRotation(facesLeft ? qv::Quat::euler({0, 180, 0})
                                                    : qv::Quat::identity());
}

qv::Routine HealthSystem::onanimatior() {
    co_await qv::waitSeconds(0.1f);
    if (auto* animator = getComponentInChildren<UnitAnimator>()) animator->Offrigbody();
}

// Needs the item, the coin template, the canvas and a main camera; if one is absent, no coin is
// made.
void HealthSystem::PICKUP(qv::GameObject* cube, qv::GameObject* coins_prefab,
                          qv::RectTransform* /*coinstranform*/) {
    qv::Transform* canvas = ingame.get();
    qv::Camera* camera = qv::Camera::main();
    if (!cube || !coins_prefab || !canvas || !camera) return;
    qv::GameObject* coin = runtime().instantiate(*coins_prefab, canvas);
    auto* rect = coin->getComponent<qv::RectTransform>();
    if (!rect) return;
    const qv::Vec3 viewport = camera->worldToViewportPoint(cube->transform()->position());
    // The anchors go to the item's viewport point first, so that localPosition tells where that
    // point lies on the canvas. That position becomes the anchored offset before the anchors
    // return to the middle, so the three steps must keep this order.
    rect->anchorMin = rect->anchorMax = qv::Vec2{viewport.x, viewport.y};
    rect->anchoredPosition = rect->localPosition();
    rect->anchorMin = rect->anchorMax = qv::Vec2{0.5f, 0.5f};
}

void HealthSystem::describe(qv::TypeBuilder<HealthSystem>& t) {
    t.base<qv::Behaviour>();
    // Both point counts are limited to 0..1e9, which fits a 32-bit int.
    t.field("Floatingrexrprefab", &HealthSystem::Floatingrexrprefab)
        .field("Show_Floating_health", &HealthSystem::Show_Floating_health)
        .field("MaxHp", &HealthSystem::MaxHp, qv::rules::between(0, 1e9))
        .field("CurrentHp", &HealthSystem::CurrentHp, qv::rules::between(0, 1e9))
        .field("invulnerable", &HealthSystem::invulnerable)
        .field("HUDPortrait", &HealthSystem::HUDPortrait)
        .field("PlayerName", &HealthSystem::PlayerName)
        .field("Health_Bar", &HealthSystem::Health_Bar)
        .field("currentHp_Float", &HealthSystem::currentHp_Float)
        .field("maxHp_Float", &HealthSystem::maxHp_Float)
        .field("ingame", &HealthSystem::ingame);
    t.method("SubstractHealth", &HealthSystem::SubstractHealth)
        .method("AddHealth", &HealthSystem::AddHealth)
        .method("SendHealthUpdateEvent", &HealthSystem::SendHealthUpdateEvent)
        .method("ShowFloatingtext", &HealthSystem::ShowFloatingtext)
        .method("onanimatior", &HealthSystem::onanimatior);
}

}  // namespace game
