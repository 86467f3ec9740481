#pragma once
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"

namespace game {

class UIFader;

// One named screen of the menu manager.
struct UI_Screen {
    std::string UI_Name;
    qv::Ref<qv::GameObject> UI_Gameobject;
    bool showTouchControls = false;

    static void describe(qv::TypeBuilder<UI_Screen>& t);
};

// Switches between named screens (game over and the like) and fades the overlay in over each
// screen it shows. It lives across scene loads, so a level makes it once (LevelInit).
class UIManager : public qv::Behaviour {
  public:
    qv::Ref<UIFader> UI_fader;
    std::vector<UI_Screen> UIMenus;

    void awake() override;

    // Every screen named `name` (several may share it), after hiding all the others.
    void ShowMenu(std::string name);
    void ShowMenu(const std::string& name, bool disableAllScreens);
    void CloseMenu(std::string name);
    void DisableAllScreens();
    // Shows or hides the touch controls with a screen, when the touch screen drives the input.
    void SetTouchScreenControls(const UI_Screen& screen);

    static void describe(qv::TypeBuilder<UIManager>& t);
};

}  // namespace game
