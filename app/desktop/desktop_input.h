#pragma once
#include <SDL.h>

#include <cstdint>
#include <map>
#include <string>

#include "app/desktop/control_presser.h"
#include "app/desktop/key_map.h"

namespace qv {
class Runtime;
}

namespace app {

// Turns SDL's events into the engine's input: the left mouse button and touches become fingers,
// keys and pad buttons become key states and, through the key map, fingers on the on-screen
// controls.
// While a full-screen ad is shown it takes every pointer, and a press on its close control
// closes it. F11 and closing the window are requests for the window.
class DesktopInput {
  public:
    enum class Request { None, Quit, ToggleFullScreen };

    explicit DesktopInput(const KeyMap& keys) : presser_(keys) {}
    ~DesktopInput();
    DesktopInput(const DesktopInput&) = delete;
    DesktopInput& operator=(const DesktopInput&) = delete;

    // The window's size in SDL's window units and in drawn pixels (they differ on high-DPI
    // screens); pointer positions are turned into pixels from the bottom left.
    void setSize(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);
    Request handle(qv::Runtime& rt, const SDL_Event& e);
    // What an event asks of the window, without giving the game anything (a replay's window).
    static Request windowRequest(const SDL_Event& e);
    // The button chosen with the keyboard or pad (see ControlPresser::chosenButton).
    qv::GameObject* chosenButton() const { return presser_.chosenButton(); }
    // Whether the player closed a full-screen ad since the last call.
    bool takeAdClosed();

    // Engine name of an SDL key ("a", "space", "left shift") and of a pad button ("pad a").
    static std::string keyName(SDL_Keycode key);
    static std::string padButtonName(Uint8 button);
    // Whether the window gives a key or pad button the name (what a key map file may use).
    static bool isKeyName(const std::string& name);

  private:
    qv::Vec2 pixels(float windowX, float windowY) const;
    qv::Vec2 touchPixels(float x, float y) const;
    void key(qv::Runtime& rt, const std::string& name, bool down);
    void mouseFinger(qv::Runtime& rt, qv::Vec2 at, bool down);
    // True when a full-screen ad takes the pointer (and a press on its close control closes it).
    bool adTakes(qv::Runtime& rt, qv::Vec2 pointer, bool press);

    ControlPresser presser_;
    int windowWidth_ = 1280, windowHeight_ = 720, pixelWidth_ = 1280, pixelHeight_ = 720;
    std::map<SDL_FingerID, int> fingers_;
    int mouseFinger_ = -1;  // the left button's finger while it is held
    std::map<SDL_JoystickID, SDL_GameController*> pads_;
    qv::Vec2 stick_;
    bool adClosed_ = false;
};

}  // namespace app
