#include "game/level/power_button_gate.h"

#include <cmath>

#include "engine/core/runtime.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/image.h"
#include "game/level/CameraFollow.h"
#include "game/level/ExtraPowerController.h"
#include "game/player/UIButton.h"

namespace game {

void power_button_gate::start() {
    findTheScene();
}

// The fighter and the stage come with the level's start; a gate that woke before them looks
// again.
void power_button_gate::findTheScene() {
    qv::Runtime& rt = runtime();
    if (!Player) Player = qv::Ref<qv::GameObject>(rt.findWithTag("Player"));
    // The rig is the main camera's nearest holder with the follow camera (an upright screen's
    // framing mount stands between them).
    qv::GameObject* eye = cam ? nullptr : rt.findWithTag("MainCamera");
    if (qv::Transform* holder = eye ? eye->transform()->parent() : nullptr)
        if (auto* follow = holder->gameObject()->getComponentInParent<CameraFollow>())
            cam = qv::Ref<qv::GameObject>(follow->gameObject());
    if (Start_Collider) return;
    Colliders.clear();
    for (qv::GameObject* barrier : rt.findGameObjectsWithTag("areaRestrict")) {
        Colliders.emplace_back(barrier);
        if (barrier->name == kStartBarrier) Start_Collider = qv::Ref<qv::GameObject>(barrier);
    }
}

void power_button_gate::update() {
    if (!Player || !cam || !Start_Collider) findTheScene();
    show(allowed());
}

bool power_button_gate::clearOfTheBarriers() const {
    const qv::GameObject* player = Player.get();
    const qv::GameObject* rig = cam.get();
    const qv::GameObject* start = Start_Collider.get();
    const CameraFollow* follow = rig ? rig->getComponent<CameraFollow>() : nullptr;
    const qv::BoxCollider* area = follow ? follow->CurrentAreaCollider.get() : nullptr;
    if (!player || !start || !area) return false;
    const float x = player->transform()->position().x;
    return std::abs(x - area->transform()->position().x) > 5 &&
           std::abs(x - start->transform()->position().x) > 6;
}

void power_button_gate::show(bool usable) {
    // A power cooling down keeps its button locked whatever the gate says.
    const auto* power = getComponent<ExtraPowerController>();
    if (auto* button = getComponent<UIButton>())
        button->setEnabled(usable && !(power && power->StartCouinting));
    if (auto* image = getComponent<qv::Image>()) image->setEnabled(usable);
    if (qv::GameObject* label = Text.get()) label->setActive(usable);
}

void power_button_gate::describe(qv::TypeBuilder<power_button_gate>& t) {
    t.base<qv::Behaviour>();
    t.field("Text", &power_button_gate::Text)
        .field("Player", &power_button_gate::Player)
        .field("cam", &power_button_gate::cam)
        .field("Start_Collider", &power_button_gate::Start_Collider)
        .field("Colliders", &power_button_gate::Colliders);
}

}  // namespace game
