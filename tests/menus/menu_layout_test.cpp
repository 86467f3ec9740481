// The main menu's screens on screens from 4:3 to 21:9 and on a phone held upright: every button a
// player can press lies wholly on the screen.
#include <string>
#include <utility>

#include "engine/content/object_dump.h"
#include "engine/core/screen.h"
#include "engine/math/rect.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/menus/main_menu_1.h"
#include "tests/menus/menus_fixture.h"

namespace menustest {
namespace {

class MenuLayoutTest : public MenusTest {
  protected:
    void TearDown() override {
        qv::Screen::setSize(1280, 720);
        MenusTest::TearDown();
    }

    // Every shown button of the screen now open, on every screen shape; the number checked.
    int checkButtonsOnScreen() {
        const std::pair<int, int> screens[] = {
            {1024, 768}, {1280, 720}, {2340, 1080}, {720, 1280}, {1080, 2340}};
        int checked = 0;
        for (auto [w, h] : screens) {
            SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
            qv::Screen::setSize(w, h);
            frames(1);
            for (auto* button : rt->findObjectsOfType<qv::Button>()) {
                auto* rect = button->getComponent<qv::RectTransform>();
                if (!rect || !button->gameObject()->activeInHierarchy()) continue;
                const qv::Rect r = rect->screenRect();
                // Half a pixel for rounding of the scale.
                EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.x + r.width <= w + 0.5f &&
                            r.y + r.height <= h + 0.5f)
                    << qv::hierarchyPath(*button->gameObject()) << " leaves the screen: " << r.x
                    << ", " << r.y << ", " << r.width << " x " << r.height;
                ++checked;
            }
        }
        return checked;
    }
};

TEST_F(MenuLayoutTest, EveryMenuScreensButtonsStayOnTheScreenOfAnyShape) {
    start("main_menu");
    prefs().setInt("language_selected", 1);
    frames(2);
    game::main_menu_1& menu = *rt->findObjectOfType<game::main_menu_1>();
    EXPECT_GE(checkButtonsOnScreen(), 5 * 8) << "the main panel";
    menu.play_btn_presssed();
    frames(2);
    EXPECT_GE(checkButtonsOnScreen(), 5 * 21) << "level selection";
    menu.back_of_level_selection_pressed();
    frames(2);
    EXPECT_GE(checkButtonsOnScreen(), 5 * 4) << "fighter selection";
    menu.open_store();
    frames(2);
    EXPECT_GE(checkButtonsOnScreen(), 5 * 4) << "the store";
}

}  // namespace
}  // namespace menustest
