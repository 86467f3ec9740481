#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/math/vec.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/rect_transform.h"
#include "game/player/InputManager.h"

namespace game {

// The virtual joystick on its base image: the handle (a child image) follows the finger
// within `radius` and springs back to the centre when released.
class UIJoystick : public qv::Behaviour,
                   public qv::IPointerDownHandler,
                   public qv::IDragHandler,
                   public qv::IPointerUpHandler {
  public:
    qv::Ref<qv::RectTransform> handle;
    float radius = 70;  // in the base rectangle's units
    float autoReturnSpeed = 8;
    bool returnToStartPos = false;
    qv::Ref<qv::RectTransform> parentRect;
    qv::Ref<InputManager> inputmanager;
    // Set by the combat code during grabs and special moves: touches are ignored.
    bool Stop_JoyStick_During_Grab = false;
    qv::Ref<qv::GameObject> Palyer_obj;
    // Scene data that no behaviour reads.
    qv::Vec2 position;
    qv::Ref<qv::GameObject> Original_Transform;
    bool startDrag = false;
    bool Can_Use_Joystick = false;
    float speed = 0;
    qv::Ref<qv::GameObject> joySTick_Outer;

    // The handle offset over `radius`; on or beyond the rim, scaled to length 1.
    qv::Vec2 Coordinates() const;
    // A finger pressed on the stick since it was last switched on and has not lifted.
    bool fingerOnStick() const { return fingerDown_; }

    void onEnable() override;
    void start() override;
    void update() override;
    void onPointerDown(qv::PointerEventData& data) override;
    void onDrag(qv::PointerEventData& data) override;
    bool readsDragRaycast() const override { return false; }
    void onPointerUp(qv::PointerEventData& data) override;

    static void describe(qv::TypeBuilder<UIJoystick>& t);

  private:
    // Puts the handle under the pointer, kept within `radius`, and returns its offset.
    qv::Vec2 offsetFor(const qv::PointerEventData& data);
    void moveStick(const qv::PointerEventData& data);

    // A finger is on the stick, frozen or not: the handle stays under it instead of springing
    // back when a missed blow or the end of a grab asks for the return.
    bool fingerDown_ = false;
};

}  // namespace game
