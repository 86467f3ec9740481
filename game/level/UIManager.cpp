/*
 * Shows and hides named screens by switching their game objects on and off. ShowMenu hides the
 * others if asked, activates each entry with the name, lets SetTouchScreenControls adjust the
 * touch controls, then starts the fader. With touch input that step calls back into ShowMenu or
 * CloseMenu for the "TouchScreenControls" entry, so one call can walk the list twice.
 */
#include "game/level/UIManager.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "game/level/UIFader.h"
#include "game/player/InputManager.h"

namespace game {

namespace {
constexpr const char* kTouchControls = "TouchScreenControls";
}  // namespace

void UIManager::awake() {
    DisableAllScreens();
    runtime().keepAcrossLoads(*gameObject());
}

void UIManager::DisableAllScreens() {
    for (const UI_Screen& screen : UIMenus) {
        if (qv::GameObject* go = screen.UI_Gameobject.get())
            go->setActive(false);
        else
            qv::log::dev("Null ref found in UI with name: " + screen.UI_Name);
    }
}

void UIManager::ShowMenu(std::string name) {
    ShowMenu(name, true);
}

void UIManager::ShowMenu(const std::string& name, bool disableAllScreens) {
    // Hiding comes first because the wanted screen is in the list too and would be switched off
    // again.
    if (disableAllScreens) DisableAllScreens();
    // A copy: showing the touch controls shows a screen through this same list.
    const std::vector<UI_Screen> screens = UIMenus;
    for (const UI_Screen& screen : screens) {
        if (screen.UI_Name != name) continue;
        if (qv::GameObject* go = screen.UI_Gameobject.get()) {
            go->setActive(true);
            SetTouchScreenControls(screen);
        } else {
            qv::log::dev("no menu found with name: " + name);
        }
    }
    // A nested call for the touch controls gets here first; the outer call then starts the fade
    // anew, and Fade stops the earlier one.
    if (UIFader* fader = UI_fader.get()) {
        fader->gameObject()->setActive(true);
        // The fade waits 0.3 s and runs for 0.5 s, so it is over about 0.8 s after the call, in
        // real time.
        fader->Fade(FADE::FadeIn, 0.5f, 0.3f);
    }
}

void UIManager::CloseMenu(std::string name) {
    for (const UI_Screen& screen : UIMenus)
        if (screen.UI_Name == name)
            if (qv::GameObject* go = screen.UI_Gameobject.get()) go->setActive(false);
}

void UIManager::SetTouchScreenControls(const UI_Screen& screen) {
    // Ends the recursion: ShowMenu(kTouchControls) comes back here with that same screen.
    if (screen.UI_Name == kTouchControls) return;
    const InputManager* input = runtime().findObjectOfType<InputManager>();
    if (!input || input->inputType != INPUTTYPE::TOUCHSCREEN) return;
    if (screen.showTouchControls)
        ShowMenu(kTouchControls, false);
    else
        CloseMenu(kTouchControls);
}

void UI_Screen::describe(qv::TypeBuilder<UI_Screen>& t) {
    t.field("UI_Name", &UI_Screen::UI_Name)
        .field("UI_Gameobject", &UI_Screen::UI_Gameobject)
        .field("showTouchControls", &UI_Screen::showTouchControls);
}

void UIManager::describe(qv::TypeBuilder<UIManager>& t) {
    t.base<qv::Behaviour>();
    t.field("UI_fader", &UIManager::UI_fader).field("UIMenus", &UIManager::UIMenus);
    // The cast picks the one-argument overload; the bare name would be ambiguous.
    t.method("ShowMenu", static_cast<void (UIManager::*)(std::string)>(&UIManager::ShowMenu))
        .method("CloseMenu", &UIManager::CloseMenu)
        .method("DisableAllScreens", &UIManager::DisableAllScreens);
}

}  // namespace game
