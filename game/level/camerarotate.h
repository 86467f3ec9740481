#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/reflection.h"

namespace game {

// Vertical mouse-look: the "Mouse Y" axis pitches the object within [minimumY, maximumY],
// more slowly while "Aim" is held.
class camerarotate : public qv::Behaviour {
  public:
    float sensitivityY = 6;
    float minimumY = -70;
    float maximumY = 70;
    float rotationY = 0;
    float aimSens = 2;
    float normalSens = 6;
    float speed = 1;
    float smooth = 0.5f;

    void update() override;
    // Kicks the view up; the next update clamps it again.
    void dorecoil(float recoil);

    static void describe(qv::TypeBuilder<camerarotate>& t);
};

}  // namespace game
