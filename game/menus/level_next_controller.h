#pragma once
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/math/vec.h"
#include "engine/ui/event_handlers.h"

namespace game {

// Level selection in pages: numbers its slots itself, highlights the newest unlocked level and
// turns pages by the next / previous buttons or by any horizontal swipe. Slot 0 of both lists
// is unused; the newest level's highlight is the unlocked slot's animator and its "Highlight"
// child.
class level_next_controller : public qv::Behaviour,
                              public qv::IPointerDownHandler,
                              public qv::IPointerUpHandler {
  public:
    std::vector<qv::Ref<qv::GameObject>> unlocked_levels;
    std::vector<qv::Ref<qv::GameObject>> locked_levels;
    int LevelsInPanel = 0;
    int TotalPanels = 0;
    int count = 1;
    int level_no = 1;
    float panel_no = 0;
    qv::Ref<qv::GameObject> PanelToOpen;
    qv::Vec3 LastMousePos;

    void onEnable() override;
    void update() override;
    void onPointerDown(qv::PointerEventData& data) override;
    void onPointerUp(qv::PointerEventData& data) override;

    void next_btn_click();
    void pre_btn_click();
    void CheckLoackUnlock(int PanelNo);
    void off_panels();

    static void describe(qv::TypeBuilder<level_next_controller>& t);

  private:
    void turnPage(int step, const char* trigger);
    // A swipe from the remembered start to `x`: right goes back a page, left forward.
    void swipeEndedAt(float x);
    bool hasPages() const { return LevelsInPanel > 0 && TotalPanels > 0; }
    // A touch began while the pages were up: only its end is a swipe (the tap that opened the
    // pages began before they came up).
    bool touchSeen_ = false;
};

}  // namespace game
