#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/math/quat.h"

namespace game {

class FireBaseScript;

// The power strike's spawner on the HUD: "StartCurrent" sets off one copy of its effect.
class DemoScript : public qv::Behaviour {
  public:
    qv::TemplateRef Fire_Prefab;
    qv::Ref<qv::GameObject> currentPrefabObject;
    qv::Ref<FireBaseScript> currentPrefabScript;
    qv::Ref<qv::GameObject> cam_particles;
    int currentPrefabIndex = 0;
    qv::Quat originalRotation = qv::Quat::identity();

    void StartCurrent();

    // How far from the fighter, toward -x, the strike lands.
    static constexpr float kStrikeOffset = 5;

    static void describe(qv::TypeBuilder<DemoScript>& t);

  private:
    void BeginEffect();
    void place(qv::GameObject& effect, const FireBaseScript* runner, bool loops) const;
};

}  // namespace game
