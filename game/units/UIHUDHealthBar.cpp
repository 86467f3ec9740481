/*
 * Shows health on a HUD slider by listening to HealthSystem's class-wide event while enabled. The
 * event arrives for every unit, so UpdateHealth filters by tag: a player bar takes "Player", an
 * enemy bar takes "Enemy" and the final 0 of a "dead" one. The enemy bar appears with an event and
 * goes away two seconds after a 0.
 */
#include "game/units/UIHUDHealthBar.h"

#include <string>

#include "engine/core/runtime.h"
#include "game/units/EnemyActions.h"
#include "game/units/HealthSystem.h"

namespace game {

// The handler captures this, so the token must be kept and given back in onDisable; otherwise
// events would reach a disabled bar.
void UIHUDHealthBar::onEnable() {
    subscription_ = HealthSystem::onHealthChange.subscribe(
        [this](float percentage, qv::GameObject* go) { UpdateHealth(percentage, go); });
}

void UIHUDHealthBar::onDisable() {
    HealthSystem::onHealthChange.unsubscribe(subscription_);
}

void UIHUDHealthBar::start() {
    if (isPlayer) {
        SetPlayerPortraitAndName();
    } else {
        // The enemy bar starts hidden.
        startCoroutine(hideNextFrame());
    }
}

void UIHUDHealthBar::UpdateHealth(float percentage, qv::GameObject* go) {
    if (!go) return;
    qv::Slider* slider = HpSlider.get();
    if (isPlayer) {
        if (go->compareTag("Player") && slider) slider->setValue(percentage);
        return;
    }
    // A dying enemy is re-tagged "dead" before its last event, and that 0 empties and hides the
    // bar.
    if (!go->compareTag("Enemy") && !(percentage == 0 && go->compareTag("dead"))) return;
    if (slider) {
        // HideOnDestroy switches the slider's object off, so it is switched on again before
        // showing a value.
        slider->gameObject()->setActive(true);
        slider->setValue(percentage);
    }
    if (qv::Text* label = nameField.get())
        if (auto* enemy = go->getComponent<EnemyActions>()) label->text = enemy->enemyName;
    // The bar now shows another enemy than the one whose death was to hide it.
    if (percentage == 0)
        invoke("HideOnDestroy", 2.0f);
    else
        cancelInvoke("HideOnDestroy");
}

// Serves both the opening hide and the delayed one after a death.
void UIHUDHealthBar::HideOnDestroy() {
    if (qv::Slider* slider = HpSlider.get()) slider->gameObject()->setActive(false);
    if (qv::Text* label = nameField.get()) label->text.clear();
}

// A bar without a portrait still shows the name.
void UIHUDHealthBar::SetPlayerPortraitAndName() {
    // Read once at start; later changes to the portrait or name do not show.
    qv::GameObject* player = runtime().findWithTag("Player");
    HealthSystem* health = player ? player->getComponent<HealthSystem>() : nullptr;
    if (!health) return;
    if (qv::Image* portrait = playerPortrait.get()) portrait->sprite = health->HUDPortrait;
    if (qv::Text* label = nameField.get()) label->text = health->PlayerName;
}

// HealthSystem raises an event from its own start, which could show the enemy bar. Waiting one
// frame lets the starts of this frame pass before hiding.
qv::Routine UIHUDHealthBar::hideNextFrame() {
    co_await qv::nextFrame();
    HideOnDestroy();
}

void UIHUDHealthBar::describe(qv::TypeBuilder<UIHUDHealthBar>& t) {
    t.base<qv::Behaviour>();
    t.field("nameField", &UIHUDHealthBar::nameField)
        .field("playerPortrait", &UIHUDHealthBar::playerPortrait)
        .field("HpSlider", &UIHUDHealthBar::HpSlider)
        .field("isPlayer", &UIHUDHealthBar::isPlayer);
    // invoke and cancelInvoke use "HideOnDestroy" as a string, so the spellings must agree.
    t.method("HideOnDestroy", &UIHUDHealthBar::HideOnDestroy)
        .method("SetPlayerPortraitAndName", &UIHUDHealthBar::SetPlayerPortraitAndName);
}

}  // namespace game
