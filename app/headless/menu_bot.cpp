/*
 * Plays the menus and one level through taps, then reports how the level went and on which screen
 * the bot ended. In the menus it makes at most one tap a call and then waits, choosing each step
 * from what is shown now and from a few flags, not from a fixed script. The shopping comes before
 * the level is chosen, and the level bot plays the level itself. After the result it taps its way
 * back to a menu, where it is done.
 */
#include "app/headless/menu_bot.h"

#include <functional>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/services/ad_mediation.h"
#include "engine/services/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "game/ads/Custom_Interstitial.h"
#include "game/level/IngameGui.h"
#include "game/menus/LevelUnlockedHandler.h"
#include "game/menus/character_selection.h"
#include "game/menus/main_menu_1.h"
#include "game/model/game_data.h"

namespace app {

namespace {

constexpr double kSecondsBetweenTaps = 0.5;

bool shown(const qv::GameObject* go) {
    return go && go->activeInHierarchy();
}

// A negative argument matches any binding of the method, which leaves 0 free to be asked for, as
// the rating prompt's "yes_or_no" needs.
bool calls(const qv::Button& button, const char* method, int argument = -1) {
    for (const qv::UiBinding& b : button.onClick.bindings)
        if (b.method == method && (argument < 0 || b.intArgument == argument)) return true;
    return false;
}

// Depth first; stops at the first button `pick` accepts.
qv::Button* findButton(const qv::GameObject& root,
                       const std::function<bool(qv::GameObject&, qv::Button&)>& pick) {
    for (qv::Transform* child : root.transform()->children()) {
        qv::GameObject& go = *child->gameObject();
        // A hidden object hides what is below it, so the whole branch is skipped. A visible button
        // that is not interactable is passed over, but its children are still searched.
        if (!go.activeInHierarchy()) continue;
        if (auto* button = go.getComponent<qv::Button>())
            if (button->interactable && pick(go, *button)) return button;
        if (qv::Button* found = findButton(go, pick)) return found;
    }
    return nullptr;
}

}  // namespace

MenuBot::MenuBot(qv::Runtime& rt) : MenuBot(rt, Shopping{}) {}

MenuBot::MenuBot(qv::Runtime& rt, Shopping shopping) : rt_(rt), shopping_(shopping), level_(rt) {}

bool MenuBot::tap(qv::Button& button) {
    qv::EventSystem* events = qv::EventSystem::current();
    if (!events || !events->tap(*button.gameObject())) return false;
    // Only a tap that landed restarts the wait, so a failed one can be tried again next frame.
    lastTap_ = rt_.time().unscaledTime;
    return true;
}

bool MenuBot::tapButton(const qv::GameObject* panel, const char* method, int argument) {
    if (!shown(panel)) return false;
    qv::Button* button = findButton(*panel, [method, argument](qv::GameObject&, qv::Button& b) {
        return calls(b, method, argument);
    });
    return button && tap(*button);
}

// The game's own promotion and the rating prompt come up over any screen: closed (or
// declined) as a player in a hurry does. True when a tap went to one.
bool MenuBot::dismissPrompts() {
    for (auto* promotion : rt_.findObjectsOfType<game::Custom_Interstitial>())
        if (tapButton(promotion->promotion_panel.get(), "UI_Close_btn")) return true;
    auto* hud = rt_.findWithTag("ingamegui");
    auto* gui = hud ? hud->getComponent<game::IngameGui>() : nullptr;
    if (!gui) return false;
    if (tapButton(gui->rate_us_check_panel.get(), "yes_or_no", 0)) return true;
    if (tapButton(gui->rate_us_panel.get(), "rate_us_clossed")) return true;
    return tapButton(gui->share_added_coins.get(), "ok_pressed_share_added_coins");
}

void MenuBot::act() {
    if (finished()) return;
    qv::AdMediation& ads = qv::AdMediation::of(rt_);
    if (ads.adOnScreen()) {
        // The placeholder's close control, as the player presses it.
        ads.closeAd();
        return;
    }
    const bool inLevel = rt_.activeSceneName() == game::main_menu_1::kLevelScene;
    // A level in play needs its turn each frame, so this comes before the wait between taps. Once
    // the level is over, its result screen goes through the wait and the prompts.
    if (inLevel && !levelDone_) return actInLevel();
    if (rt_.time().unscaledTime - lastTap_ < kSecondsBetweenTaps) return;
    if (dismissPrompts()) return;
    if (inLevel) return actInLevel();
    actOnMenu();
}

void MenuBot::actInLevel() {
    if (!levelDone_) {
        // Counts frames of play alone, so time spent in the menus does not use up the limit a soak
        // sets on a level.
        ++levelFrames_;
        level_.act();
        if (!level_.finished()) return;
        // The results are kept at this moment because they are read from the level's HUD, and the
        // report is asked for after the bot has left that scene. Without a HUD the level counts as
        // lost.
        levelDone_ = true;
        levelSummary_ = level_.summary();
        auto* hud = rt_.findWithTag("ingamegui");
        auto* gui = hud ? hud->getComponent<game::IngameGui>() : nullptr;
        won_ = gui && gui->game_status;
        levelPlayed_ = game::game_data::Instance().level_no;
        levelTime_ = game::IngameGui::resultTimeText(gui ? gui->time_remain : 0);
    }
    auto* hud = rt_.findWithTag("ingamegui");
    auto* gui = hud ? hud->getComponent<game::IngameGui>() : nullptr;
    if (!gui || shown(gui->loading_panel.get())) return;
    if (won_)
        tapButton(gui->level_success_panel.get(), "next_btn_pressed");
    else
        tapButton(gui->level_fail_panel.get(), "home_btn_pressed");
}

void MenuBot::actOnMenu() {
    game::main_menu_1* menu = rt_.findObjectOfType<game::main_menu_1>();
    if (!menu || shown(menu->loading_panel.get())) return;
    // A win ends at level selection and a loss at the main menu; until that screen shows, the bot
    // waits without tapping.
    if (levelDone_) {
        if (won_ && shown(menu->level_selection_panel.get())) endedOn_ = "level selection";
        if (!won_ && shown(menu->main_menu_panel.get())) endedOn_ = "the main menu";
        return;
    }
    if (shown(menu->languages_panel.get())) {
        tapButton(menu->languages_panel.get(), "language_selection_panel");
        return;
    }
    // True means a tap was made and ends this turn. False means nothing is left to do or the tap
    // did not land, and the next step is tried.
    if (shopForFighter(*menu) || shopForMedicPack(*menu)) return;
    if (shown(menu->main_menu_panel.get())) {
        tapButton(menu->main_menu_panel.get(), "play_btn_presssed");
        return;
    }
    const qv::GameObject* levels = menu->level_selection_panel.get();
    if (!shown(levels)) return;
    // The highest unlocked level the panel has a button for (past the last one, the last).
    const int unlocked = game::game_data::Instance().get_level_no();
    qv::Button* best = nullptr;
    int bestLevel = 0;
    // The callback turns down each button, so the search covers the whole panel and keeps the
    // best. With level 4 unlocked and buttons for 1 to 3, it ends on 3. A button without a level
    // stays at 0 and cannot be chosen.
    findButton(*levels, [&](qv::GameObject& go, qv::Button& b) {
        int level = 0;
        if (auto* handler = go.getComponent<game::LevelUnlockedHandler>()) {
            level = handler->MyLevel;
        } else {
            for (const qv::UiBinding& binding : b.onClick.bindings)
                if (binding.method == "level_btn_pressed") level = binding.intArgument;
        }
        if (level > bestLevel && level <= unlocked) {
            best = &b;
            bestLevel = level;
        }
        return false;
    });
    if (best) tap(*best);
}

bool MenuBot::shopForFighter(const game::main_menu_1& menu) {
    // A wish of 0 means no fighter is wanted. Otherwise each call takes the next step the screen
    // allows: open the panel, pick the fighter, buy, go back.
    if (shopping_.fighter == 0 || fighterBought_) return false;
    const qv::GameObject* panel = menu.character_selection.get();
    if (!shown(panel)) return tapButton(menu.main_menu_panel.get(), "open_character_selection");
    const auto* fighters = panel->getComponent<game::character_selection>();
    const int wanted = shopping_.fighter;
    if (fighters->current_character != wanted) {
        qv::Button* pick = findButton(*panel, [wanted](qv::GameObject&, qv::Button& b) {
            for (const qv::UiBinding& binding : b.onClick.bindings)
                if (binding.method == "character_btn_click" && binding.intArgument == wanted)
                    return true;
            return false;
        });
        return pick && tap(*pick);
    }
    const std::string owned = "characters_unlocked_" + std::to_string(wanted);
    // The stored value decides, so the buy button is tapped again until the purchase shows there,
    // and a fighter already owned is not bought again.
    if (qv::Prefs::of(rt_).getInt(owned) == 0) return tapButton(panel, "buy_character");
    fighterBought_ = true;
    return tapButton(panel, "back_pressed_character");
}

bool MenuBot::shopForMedicPack(const game::main_menu_1& menu) {
    if (!shopping_.medicPack || packBought_) return false;
    const qv::GameObject* store = menu.store_panel.get();
    if (!shown(store)) return tapButton(menu.main_menu_panel.get(), "open_store");
    if (!packTapped_) {
        // Set before the tap, so the purchase is asked for once and the following turn goes back.
        packTapped_ = true;
        return tapButton(store, "buy_medic_pack");
    }
    packBought_ = true;
    return tapButton(store, "back_pressed");
}

std::string MenuBot::outcome() const {
    if (!levelDone_) {
        if (rt_.activeSceneName() != game::main_menu_1::kLevelScene) return "unfinished";
        return "unfinished level " + std::to_string(game::game_data::Instance().level_no);
    }
    // A win on level 3 reads "won level 3; time 01:23".
    return std::string(won_ ? "won" : "lost") + " level " + std::to_string(levelPlayed_) +
           "; time " + levelTime_;
}

std::string MenuBot::summary() const {
    std::string line = levelSummary_.empty() ? level_.summary() : levelSummary_;
    return line + "; ended on " + (endedOn_.empty() ? std::string("no screen yet") : endedOn_);
}

}  // namespace app
