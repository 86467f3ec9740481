#pragma once
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"

namespace game {

// What the two power-button gates share: every frame they decide whether the power may be
// used and show it on the button on their object (its UIButton, its image and its label).
// A level without the "START COLLIDER" barrier or a current camera area keeps the button off.
class power_button_gate : public qv::Behaviour {
  public:
    qv::Ref<qv::GameObject> Text;
    qv::Ref<qv::GameObject> Player;
    qv::Ref<qv::GameObject> cam;  // the main camera's parent, with the CameraFollow
    qv::Ref<qv::GameObject> Start_Collider;
    std::vector<qv::Ref<qv::GameObject>> Colliders;

    void start() override;
    void update() override;

    static constexpr const char* kStartBarrier = "START COLLIDER";

    static void describe(qv::TypeBuilder<power_button_gate>& t);

  protected:
    virtual bool allowed() = 0;
    // Farther than 5 from the camera's current area barrier and than 6 from the start
    // barrier; false when either is missing.
    bool clearOfTheBarriers() const;

  private:
    void findTheScene();
    void show(bool usable);
};

}  // namespace game
