/*
 * Shows one page of levels at a time by renumbering a single set of slots. onEnable derives the
 * page size and page count and picks the page of the stored level; CheckLoackUnlock then fills the
 * slots for that page and shows the panel. Buttons, touches and mouse swipes all end in turnPage,
 * which moves `count` and fills the slots again. Without slots or pages, opening and turning stop
 * early at hasPages.
 */
#include "game/menus/level_next_controller.h"

#include <cmath>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/runtime.h"
#include "engine/ui/input.h"
#include "game/level/scene_switches.h"
#include "game/menus/LevelUnlockedHandler.h"
#include "game/menus/level_unlock_count.h"
#include "game/menus/main_menu_1.h"
#include "game/model/game_data.h"
#include "game/model/interface_sounds.h"

namespace game {

namespace {

void number(qv::GameObject& slot, int level) {
    if (auto* handler = slot.getComponent<LevelUnlockedHandler>()) {
        handler->MyLevel = level;
        if (handler->MyText) handler->MyText->text = std::to_string(level);
    }
}

void highlight(qv::GameObject& slot, bool on) {
    if (auto* animator = slot.getComponent<qv::Animator>()) animator->setEnabled(on);
    if (qv::Transform* effect = slot.transform()->find("Highlight"))
        effect->gameObject()->setActive(on);
}

}  // namespace

void level_next_controller::onEnable() {
    touchSeen_ = false;
    // Slot 0 is not counted, so a list of 2 gives one level a page and 19 / 1 = 19 pages. Both
    // numbers are worked out again on each enable, whatever was set before. An empty list gives 0,
    // which must not reach the division.
    LevelsInPanel = unlocked_levels.empty() ? 0 : static_cast<int>(unlocked_levels.size()) - 1;
    TotalPanels = LevelsInPanel > 0 ? kLevelsInMission / LevelsInPanel : 0;
    off_panels();
    if (!hasPages()) return;
    level_no = game_data::Instance().get_level_no();
    panel_no = static_cast<float>(level_no) / static_cast<float>(LevelsInPanel);
    // With one level a page, level 7 opens page 7; level 20 would be page 20 of 19, so it falls
    // back to page 1.
    int page = panel_no <= 1 ? 1 : static_cast<int>(std::ceil(panel_no));
    if (page > TotalPanels) page = 1;
    count = page;
    CheckLoackUnlock(count);
}

void level_next_controller::CheckLoackUnlock(int PanelNo) {
    const int open = unlockedInMission(level_no, main_menu_1::mission_no);
    for (int slot = 1; slot <= LevelsInPanel; ++slot) {
        // Slots count from 1: with 4 a page, slot 2 of page 3 is level 2 * 4 + 2 = 10.
        const int level = (PanelNo - 1) * LevelsInPanel + slot;
        const bool locked = level > open;
        if (qv::GameObject* unlocked = unlocked_levels[slot].get()) {
            if (locked) {
                unlocked->setActive(false);
            } else {
                number(*unlocked, level);
                unlocked->setActive(true);
                // In a completed mission `open` can be above every level shown, and then none is
                // highlighted.
                highlight(*unlocked, level == open);
            }
        }
        // The locked list may be shorter than the page; slots past its end have no locked look.
        if (slot < static_cast<int>(locked_levels.size())) {
            if (qv::GameObject* lockedLook = locked_levels[slot].get()) {
                if (locked) number(*lockedLook, level);
                lockedLook->setActive(locked);
            }
        }
    }
    setActive(PanelToOpen, true);
}

void level_next_controller::off_panels() {
    setActive(PanelToOpen, false);
}

void level_next_controller::next_btn_click() {
    turnPage(+1, "next");
}

void level_next_controller::pre_btn_click() {
    turnPage(-1, "pre");
}

void level_next_controller::turnPage(int step, const char* trigger) {
    if (!hasPages()) return;
    count += step;
    // Wraps at both ends: next on page 19 of 19 gives 1, and previous on page 1 gives 19.
    if (count > TotalPanels) count = 1;
    if (count < 1) count = TotalPanels;
    off_panels();
    CheckLoackUnlock(count);
    // The trigger is set after CheckLoackUnlock has switched the panel back on.
    if (PanelToOpen)
        if (auto* animator = PanelToOpen->getComponent<qv::Animator>())
            animator->setTrigger(trigger);
    playClick();
}

void level_next_controller::update() {
    const qv::Input& input = qv::Input::of(runtime());
    if (input.touchCount() < 1) return;
    const qv::Touch& touch = input.getTouch(0);
    if (touch.phase == qv::TouchPhase::Began) {
        LastMousePos = {touch.position.x, touch.position.y, 0};
        touchSeen_ = true;
    } else if (touch.phase == qv::TouchPhase::Ended && touchSeen_) {
        swipeEndedAt(touch.position.x);
    }
}

void level_next_controller::onPointerDown(qv::PointerEventData& data) {
    // Touches are followed every frame already; the mouse swipes over the panel itself.
    if (qv::Input::of(runtime()).touchCount() > 0) return;
    LastMousePos = {data.position.x, data.position.y, 0};
}

void level_next_controller::onPointerUp(qv::PointerEventData& data) {
    if (qv::Input::of(runtime()).touchCount() > 0) return;
    swipeEndedAt(data.position.x);
}

void level_next_controller::swipeEndedAt(float x) {
    // A drag from 300 to 200 gives 100 and turns forward. There is no minimum distance; only an
    // exact 0, such as a plain click, does nothing.
    const float moved = LastMousePos.x - x;
    if (moved < 0)
        pre_btn_click();
    else if (moved > 0)
        next_btn_click();
    else
        return;
    LastMousePos.x = x;
}

void level_next_controller::describe(qv::TypeBuilder<level_next_controller>& t) {
    t.base<qv::Behaviour>();
    t.field("unlocked_levels", &level_next_controller::unlocked_levels)
        .field("locked_levels", &level_next_controller::locked_levels)
        .field("LevelsInPanel", &level_next_controller::LevelsInPanel)
        .field("TotalPanels", &level_next_controller::TotalPanels)
        .field("count", &level_next_controller::count)
        .field("level_no", &level_next_controller::level_no)
        .field("panel_no", &level_next_controller::panel_no)
        .field("PanelToOpen", &level_next_controller::PanelToOpen)
        .field("LastMousePos", &level_next_controller::LastMousePos)
        .method("next_btn_click", &level_next_controller::next_btn_click)
        .method("pre_btn_click", &level_next_controller::pre_btn_click)
        .method("CheckLoackUnlock", &level_next_controller::CheckLoackUnlock)
        .method("off_panels", &level_next_controller::off_panels);
}

}  // namespace game
