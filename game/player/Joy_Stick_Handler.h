#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/core/routine.h"
#include "engine/math/color.h"
#include "engine/math/vec.h"

namespace game {

// Moves the floating joystick base to where the player touches and tints it opaque while
// touched, faint while not.
class Joy_Stick_Handler : public qv::Behaviour {
  public:
    float speed = 0;                          // the mouse path's follow rate
    qv::Ref<qv::GameObject> Joy_Stick_Outer;  // the base, with the UIJoystick
    qv::Ref<qv::GameObject> Joy_Stick_Inner;  // the handle
    bool Can_Use_Joystick = false;
    bool startDrag = false;

    void update() override;

    static void describe(qv::TypeBuilder<Joy_Stick_Handler>& t);

  private:
    void touchInput();
    void mouseInput();
    // Whether a touch at `screen` may move the stick (inside this object's rectangle).
    bool inTouchZone(qv::Vec2 screen) const;
    void moveOuterTo(qv::Vec2 screen);
    void setAlpha(float alpha255);
    qv::Routine showInnerNextFrame();
};

}  // namespace game
