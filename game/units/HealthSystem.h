#pragma once
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"

namespace game {

// A unit's hit points. At 0 after damage it sends "Death" to the unit (an enemy is re-tagged
// "dead" first); every change raises onHealthChange.
class HealthSystem : public qv::Behaviour {
  public:
    // (percentage 0..1, the unit's root object)
    inline static qv::ClassEvent<float, qv::GameObject*> onHealthChange;

    qv::TemplateRef Floatingrexrprefab;
    bool Show_Floating_health = false;
    int MaxHp = 20;
    int CurrentHp = 20;
    bool invulnerable = false;
    qv::SpriteRef HUDPortrait;
    std::string PlayerName;
    qv::Ref<qv::GameObject> Health_Bar;
    float currentHp_Float = 0;
    float maxHp_Float = 0;
    qv::Ref<qv::Transform> ingame;

    void start() override;

    void SubstractHealth(int damage);
    void AddHealth(int amount);
    bool isDead() const { return CurrentHp == 0; }
    void SendHealthUpdateEvent();
    void ShowFloatingtext();
    // After 0.1 s, switches the unit's ragdoll bodies off through its UnitAnimator.
    qv::Routine onanimatior();
    // A copy of coins_prefab under `ingame`, anchored where `cube` appears on screen.
    void PICKUP(qv::GameObject* cube, qv::GameObject* coins_prefab,
                qv::RectTransform* coinstranform);

    static void describe(qv::TypeBuilder<HealthSystem>& t);
};

}  // namespace game
