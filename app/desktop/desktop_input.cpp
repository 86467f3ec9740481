/*
 * Translates SDL events into the game's input. `handle` answers window requests first; keys and
 * pad buttons then go both to the game's input and to the presser that works the on-screen
 * controls, while touches and the left mouse button become fingers. Positions are converted to
 * pixels counted from the bottom left with the sizes given to `setSize`, which therefore has to be
 * called before a frame's events. While an ad is on screen, presses go to it and not to the game.
 */
#include "app/desktop/desktop_input.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "app/desktop/scene_collector.h"
#include "engine/core/runtime.h"
#include "engine/services/ad_mediation.h"
#include "engine/ui/input.h"

namespace app {

// Closes the pads `handle` opened that are still plugged in. SDL must still be running here, which
// the order of members in `DesktopGame::Parts` sees to.
DesktopInput::~DesktopInput() {
    for (auto& [id, pad] : pads_)
        SDL_GameControllerClose(pad);
}

// Sizes are kept at 1 or more because `pixels` divides by the window's.
void DesktopInput::setSize(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
    windowWidth_ = std::max(1, windowWidth);
    windowHeight_ = std::max(1, windowHeight);
    pixelWidth_ = std::max(1, pixelWidth);
    pixelHeight_ = std::max(1, pixelHeight);
}

std::string DesktopInput::keyName(SDL_Keycode key) {
    std::string name = SDL_GetKeyName(key);
    // SDL's "Space" becomes "space". The cast to unsigned char is needed because `tolower` is
    // undefined for negative values, which the bytes of non-ASCII key names can be.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

// SDL looks up key names regardless of case, so a lookup alone would accept "Space", which no key
// event would ever match. Turning the key back into its name lets only "space" through.
bool DesktopInput::isKeyName(const std::string& name) {
    constexpr std::string_view pad = "pad ";
    if (name.starts_with(pad))
        return SDL_GameControllerGetButtonFromString(name.substr(pad.size()).c_str()) !=
               SDL_CONTROLLER_BUTTON_INVALID;
    const SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
    if (key == SDLK_UNKNOWN) return false;
    // Only the name the window gives the key ever matches it.
    return keyName(key) == name;
}

std::string DesktopInput::padButtonName(Uint8 button) {
    const char* name =
        SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(button));
    // A button SDL has no name for becomes "pad ?", which `isKeyName` turns down.
    return std::string("pad ") + (name ? name : "?");
}

// Scales to pixels and flips y, which runs down in the window and up in the game. With a window of
// 1280x720 on 2560x1440 pixels, (100, 50) becomes (200, 1340).
qv::Vec2 DesktopInput::pixels(float windowX, float windowY) const {
    float sx = static_cast<float>(pixelWidth_) / static_cast<float>(windowWidth_);
    float sy = static_cast<float>(pixelHeight_) / static_cast<float>(windowHeight_);
    return {windowX * sx, static_cast<float>(pixelHeight_) - windowY * sy};
}

// SDL gives touches as fractions of the window from the top left: (0.5, 0.25) on 2560x1440 pixels
// becomes (1280, 1080).
qv::Vec2 DesktopInput::touchPixels(float x, float y) const {
    return {x * static_cast<float>(pixelWidth_), (1 - y) * static_cast<float>(pixelHeight_)};
}

// True whenever an ad is showing, not just when the close control is hit, so a press beside it, or
// the one that closes the ad, does not land on the game underneath.
bool DesktopInput::adTakes(qv::Runtime& rt, qv::Vec2 pointer, bool press) {
    auto* ads = rt.system<qv::AdMediation>();
    if (!ads || !ads->adOnScreen()) return false;
    qv::Rect close = adCloseRect(pixelWidth_, pixelHeight_);
    // The close control's rectangle is measured from the top left.
    qv::Vec2 fromTop{pointer.x, static_cast<float>(pixelHeight_) - pointer.y};
    if (press && close.contains(fromTop)) {
        ads->closeAd();
        adClosed_ = true;
    }
    return true;
}

bool DesktopInput::takeAdClosed() {
    // Reading clears the flag, so one closing is reported to the recorder once.
    return std::exchange(adClosed_, false);
}

DesktopInput::Request DesktopInput::windowRequest(const SDL_Event& e) {
    if (e.type == SDL_QUIT) return Request::Quit;
    // Repeats are left out, or holding F11 would flip the window back and forth.
    if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.sym == SDLK_F11)
        return Request::ToggleFullScreen;
    return Request::None;
}

void DesktopInput::key(qv::Runtime& rt, const std::string& name, bool down) {
    qv::Input::of(rt).key(name, down);
    presser_.key(rt, name, down);
}

// The left button is a finger, as the player's thumb on a phone: the game's touch-screen
// controls (the floating stick above all) then behave as they do there, not as the mouse path
// meant for an editor, where the stick chases the pointer and runs off from under it.
void DesktopInput::mouseFinger(qv::Runtime& rt, qv::Vec2 at, bool down) {
    qv::Input& input = qv::Input::of(rt);
    // A negative id means the button is up. A second press while it is held, or a release with no
    // press before it, changes nothing.
    if (down && mouseFinger_ < 0) {
        // The id comes from the same source as those of touches and of the presser's fingers, so
        // they can be down together without clashing.
        mouseFinger_ = input.unusedFingerId();
        input.touchDown(mouseFinger_, at);
    } else if (!down && mouseFinger_ >= 0) {
        input.touchUp(mouseFinger_, at);
        mouseFinger_ = -1;
    }
}

DesktopInput::Request DesktopInput::handle(qv::Runtime& rt, const SDL_Event& e) {
    qv::Input& input = qv::Input::of(rt);
    if (Request r = windowRequest(e); r != Request::None) return r;
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Holding a key sends repeated downs, which are not new presses. The release of F11 is
            // dropped as well, since its press was taken as a window request.
            if (e.key.repeat || e.key.keysym.sym == SDLK_F11) break;
            bool down = e.type == SDL_KEYDOWN;
            key(rt, keyName(e.key.keysym.sym), down);
            break;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            qv::Vec2 at = pixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            input.mouseMove(at);
            if (mouseFinger_ >= 0) input.touchMove(mouseFinger_, at);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches arrive as fingers too; their copies as mouse clicks are dropped.
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            qv::Vec2 at = pixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            // Only presses are checked, so a button held when the ad appeared can still be let go.
            // After a press the ad took, the left button's release finds no finger and does
            // nothing.
            if (down && adTakes(rt, at, true)) break;
            input.mouseMove(at);
            if (e.button.button == SDL_BUTTON_LEFT) {
                mouseFinger(rt, at, down);
                break;
            }
            // The right button is 1 and the remaining ones share 2; the left never comes this far.
            input.mouseButton(e.button.button == SDL_BUTTON_RIGHT ? 1 : 2, down);
            break;
        }
        case SDL_FINGERDOWN: {
            qv::Vec2 at = touchPixels(e.tfinger.x, e.tfinger.y);
            // A finger the ad takes is not entered in `fingers_`, so its later moves and its lift
            // are ignored below.
            if (adTakes(rt, at, true)) break;
            int id = input.unusedFingerId();
            fingers_[e.tfinger.fingerId] = id;
            input.touchDown(id, at);
            break;
        }
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            auto it = fingers_.find(e.tfinger.fingerId);
            if (it == fingers_.end()) break;
            qv::Vec2 at = touchPixels(e.tfinger.x, e.tfinger.y);
            if (e.type == SDL_FINGERMOTION) {
                input.touchMove(it->second, at);
            } else {
                input.touchUp(it->second, at);
                fingers_.erase(it);
            }
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // On arrival `which` is a device index, but on removal it is an instance id. Pads are
            // filed under the instance id so that the removal finds them.
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which))
                pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
            break;
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto it = pads_.find(e.cdevice.which);
            if (it == pads_.end()) break;
            SDL_GameControllerClose(it->second);
            pads_.erase(it);
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            key(rt, padButtonName(e.cbutton.button), e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_CONTROLLERAXISMOTION: {
            // The axis runs from -32768 to 32767, so its lowest value would fall just short of -1
            // without the clamp.
            float v = std::clamp(static_cast<float>(e.caxis.value) / 32767.0f, -1.0f, 1.0f);
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
                stick_.x = v;
                input.setAxis("Joypad Left-Right", v);
            } else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
                stick_.y = -v;  // SDL's y runs down
                input.setAxis("Joypad Up-Down", -v);
            } else {
                break;
            }
            // An event carries one axis, so `stick_` remembers the other and both are passed on.
            // The presser treats a push shorter than 0.25 as centred, whereas the named axes above
            // get the value as it is.
            presser_.stick(rt, stick_);
            break;
        }
        default:
            break;
    }
    return Request::None;
}

}  // namespace app
