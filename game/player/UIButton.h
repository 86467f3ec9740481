#pragma once
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/ui/event_handlers.h"
#include "game/level/GrapplingHook.h"
#include "game/player/InputManager.h"

namespace game {

// An on-screen button: raises `actionDown` with PRESS when touched and `actionUp` with
// RELEASE when let go. A held "Fire" button presses again every frame.
class UIButton : public qv::Behaviour,
                 public qv::IPointerDownHandler,
                 public qv::IPointerUpHandler {
  public:
    std::string actionDown;
    std::string actionUp;
    qv::Ref<InputManager> inputmanager;
    // The scene's grappling hook, ended when a "Fly" button is released; found by type at the
    // start and, when missing then, at the release (never by a search every frame).
    qv::Ref<GrapplingHook> grappling;
    bool down = false;

    void onEnable() override;
    void start() override;
    void update() override;
    void onDisable() override;
    void onPointerDown(qv::PointerEventData& data) override;
    void onPointerUp(qv::PointerEventData& data) override;

    static void describe(qv::TypeBuilder<UIButton>& t);

  private:
    void press();
    void release();
    void endGrapple();
};

}  // namespace game
