#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/math/vec.h"
#include "engine/render/camera.h"

namespace game {

class IngameGui;

// Flies a coin from a world point to the HUD's coin counter; each landed coin pays 7.
class collect_coin : public qv::Behaviour {
  public:
    static constexpr int kCoinValue = 7;

    qv::Ref<qv::GameObject> _coin;
    qv::Ref<IngameGui> ingamegui;
    float speed = 1;  // flights per second
    // The HUD counter; its position is a screen position in pixels.
    qv::Ref<qv::Transform> Target;
    qv::Ref<qv::Transform> inital;
    qv::TemplateRef CoinPrefab;
    qv::Ref<qv::Camera> Cam;

    void start() override;

    void StartCoinMove(qv::Vec3 _initial);

    static void describe(qv::TypeBuilder<collect_coin>& t);

  private:
    qv::Routine fly(qv::Ref<qv::GameObject> coin, qv::Vec3 from, qv::Vec3 to);
};

}  // namespace game
