// The main menu's screens on screens from 4:3 to 21:9 and on a phone held upright: every button a
// player can press lies wholly on the screen, and the fighter shown on the stage covers none.
#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include "engine/content/object_dump.h"
#include "engine/core/screen.h"
#include "engine/math/rect.h"
#include "engine/render/camera.h"
#include "engine/render/figure.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/ads/read_date.h"
#include "game/menus/level_selection_views.h"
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

    // The shown fighter's box as the main camera draws it, in the buttons' screen units; false
    // when no fighter stands on the stage.
    bool fighterOnScreen(qv::Rect& out) const {
        const qv::Camera* camera = qv::Camera::main();
        for (auto* figure : rt->findObjectsOfType<qv::Figure>()) {
            if (!camera || !figure->gameObject()->activeInHierarchy()) continue;
            const qv::Vec3 lo = figure->bounds().min(), hi = figure->bounds().max();
            float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
            for (int corner = 0; corner < 8; ++corner) {
                const qv::Vec3 s = camera->worldToScreenPoint(
                    {corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z});
                x0 = std::min(x0, s.x);
                y0 = std::min(y0, s.y);
                x1 = std::max(x1, s.x);
                y1 = std::max(y1, s.y);
            }
            out = {x0, y0, x1 - x0, y1 - y0};
            return true;
        }
        return false;
    }

    // On the upright and wide screens, no shown button lies under the fighter on the stage.
    void checkFighterCoversNoButton() {
        const std::pair<int, int> screens[] = {
            {1280, 720}, {2340, 1080}, {720, 1280}, {1080, 2340}};
        for (auto [w, h] : screens) {
            SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
            qv::Screen::setSize(w, h);
            frames(1);
            qv::Rect fighter;
            ASSERT_TRUE(fighterOnScreen(fighter));
            for (auto* button : rt->findObjectsOfType<qv::Button>()) {
                auto* rect = button->getComponent<qv::RectTransform>();
                if (!rect || !button->gameObject()->activeInHierarchy()) continue;
                const qv::Rect r = rect->screenRect();
                const bool apart = r.x >= fighter.x + fighter.width || fighter.x >= r.x + r.width ||
                                   r.y >= fighter.y + fighter.height || fighter.y >= r.y + r.height;
                EXPECT_TRUE(apart)
                    << qv::hierarchyPath(*button->gameObject()) << " at " << r.x << ", " << r.y
                    << " lies under the fighter drawn at " << fighter.x << ", " << fighter.y << ", "
                    << fighter.width << " x " << fighter.height;
            }
        }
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
    checkFighterCoversNoButton();
    menu.open_store();
    frames(2);
    EXPECT_GE(checkButtonsOnScreen(), 5 * 4) << "the store";
}

// The note that the share text is on the clipboard shows over the main panel: it covers none
// of the panel's buttons, on any screen shape.
TEST_F(MenuLayoutTest, TheSharedNoticeCoversNoButtonOfTheMainPanel) {
    start("main_menu");
    prefs().setInt("language_selected", 1);
    frames(2);
    rt->findObjectOfType<game::main_menu_1>()->simple_share();
    frames(1);
    qv::GameObject* notice = rt->find("Menu/SharedNotice");
    ASSERT_NE(notice, nullptr);
    ASSERT_TRUE(notice->activeInHierarchy());
    const std::pair<int, int> screens[] = {
        {1024, 768}, {1280, 720}, {2340, 1080}, {720, 1280}, {1080, 2340}};
    for (auto [w, h] : screens) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        qv::Screen::setSize(w, h);
        frames(1);
        const qv::Rect n = notice->getComponent<qv::RectTransform>()->screenRect();
        int buttons = 0;
        for (auto* button : rt->findObjectsOfType<qv::Button>()) {
            auto* rect = button->getComponent<qv::RectTransform>();
            if (!rect || !button->gameObject()->activeInHierarchy()) continue;
            const qv::Rect r = rect->screenRect();
            EXPECT_TRUE(r.x >= n.x + n.width || n.x >= r.x + r.width || r.y >= n.y + n.height ||
                        n.y >= r.y + r.height)
                << qv::hierarchyPath(*button->gameObject()) << " lies under the notice";
            ++buttons;
        }
        EXPECT_GE(buttons, 8) << "the main panel's buttons";
    }
}

// On a tall screen each panel stays one block, from its title down to its lowest row, as laid
// out for a landscape one: titles, tabs and mission buttons kept to the top edge and the counts,
// the fighters' and the weapons' rows to the bottom one, a phone's height apart, with the rest
// alone in the middle (and the fighter's card ran the whole height of the screen).
TEST_F(MenuLayoutTest, EveryPanelStaysOneBlockOnATallScreen) {
    using Menu = game::main_menu_1;
    struct Panel {
        const char* name;
        std::function<void(Menu&)> open;
        const char* top;
        const char* bottom;
    };
    const Panel panels[] = {
        {"store", [](Menu& m) { m.open_store(); }, "Menu/Store/Title", "Menu/Store/Owned"},
        {"settings", [](Menu& m) { m.setting_btn_pressed(); }, "Menu/Settings/Title",
         "Menu/Settings/Back"},
        {"languages", [](Menu& m) { m.language_change(); }, "Menu/Languages/Title",
         "Menu/Languages/Grid"},
        {"levels", [](Menu& m) { m.play_btn_presssed(); }, "Menu/LevelSelection/Missions/Mission1",
         "Menu/LevelSelection/Back"},
        {"maps",
         [&](Menu& m) {
             m.play_btn_presssed();
             rt->findObjectOfType<game::level_selection_views>()->show_maps();
         },
         "Menu/LevelSelection/Maps/Title", "Menu/LevelSelection/Maps/Close"},
        {"fighters", [](Menu& m) { m.open_character_selection(); }, "Menu/CharacterSelection/Info",
         "Menu/CharacterSelection/Picker"},
        {"weapons",
         [](Menu& m) {
             m.open_character_selection();
             m.open_weapon_selection();
         },
         "Menu/Weapon_Selection/Weapons/W1/Name", "Menu/Weapon_Selection/Names"},
    };
    for (const Panel& panel : panels) {
        SCOPED_TRACE(panel.name);
        start("main_menu");
        prefs().setInt("language_selected", 1);
        frames(2);
        panel.open(*rt->findObjectOfType<Menu>());
        frames(2);
        qv::GameObject* top = rt->find(panel.top);
        qv::GameObject* bottom = rt->find(panel.bottom);
        ASSERT_TRUE(top && bottom);
        // From the top element's top to the bottom one's bottom, in the canvas's own units.
        auto height = [&](int w, int h) {
            qv::Screen::setSize(w, h);
            frames(1);
            const qv::Rect high = top->getComponent<qv::RectTransform>()->screenRect();
            const qv::Rect low = bottom->getComponent<qv::RectTransform>()->screenRect();
            return (high.y + high.height - low.y) /
                   qv::Canvas::rootCanvasOf(*top)->effectiveScaleFactor();
        };
        const float wide = height(1280, 720);
        for (auto [w, h] : {std::pair{720, 1280}, std::pair{1080, 2340}, std::pair{1024, 768}}) {
            SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
            EXPECT_NEAR(height(w, h), wide, 1.0f);
        }
        qv::Screen::setSize(1280, 720);
    }
}

// The language buttons: each name stands in the middle of its button (it stood off to the left,
// kept clear of a tick only the chosen language shows) and stays clear of the tick.
TEST_F(MenuLayoutTest, LanguageNamesStandInTheMiddleOfTheirButtonsClearOfTheTick) {
    start("main_menu");
    frames(2);
    rt->findObjectOfType<game::main_menu_1>()->language_change();
    frames(2);
    for (int n = 1; n <= 9; ++n) {
        const std::string path = "Menu/Languages/Grid/Lang" + std::to_string(n);
        SCOPED_TRACE(path);
        qv::GameObject* button = rt->find(path);
        ASSERT_NE(button, nullptr);
        qv::Transform* label = button->transform()->find("Label");
        qv::Transform* tick = button->transform()->find("Frame/Tick");
        ASSERT_TRUE(label && tick);
        const qv::Rect b = button->getComponent<qv::RectTransform>()->screenRect();
        const qv::Rect l = label->getComponent<qv::RectTransform>()->screenRect();
        const qv::Rect t = tick->getComponent<qv::RectTransform>()->screenRect();
        EXPECT_NEAR(l.x + l.width / 2, b.x + b.width / 2, 0.5f);
        EXPECT_LE(l.x + l.width, t.x) << "the name runs under the tick";
    }
}

// PRIVACY stands in the middle of the screen while MORE GAMES is hidden before the release date
// (it stood off to the right, beside the gap), and the two stand side by side round the middle
// once both show.
TEST_F(MenuLayoutTest, TheLinkButtonsStayCentredWhetherMoreGamesShowsOrNot) {
    for (bool released : {false, true}) {
        SCOPED_TRACE(released ? "released" : "before the release date");
        start("main_menu");
        prefs().setInt("language_selected", 1);
        game::read_date::dev_release = released;
        for (auto [w, h] : {std::pair{1280, 720}, std::pair{720, 1280}, std::pair{2340, 1080}}) {
            SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
            qv::Screen::setSize(w, h);
            frames(2);
            qv::GameObject* links = rt->find("Menu/Main/Links");
            ASSERT_NE(links, nullptr);
            // Looked up from the row: a hidden button is not found by its path.
            qv::Transform* moreAt = links->transform()->find("MoreGames");
            qv::Transform* privacyAt = links->transform()->find("Privacy");
            ASSERT_TRUE(moreAt && privacyAt);
            qv::GameObject* more = moreAt->gameObject();
            qv::GameObject* privacy = privacyAt->gameObject();
            ASSERT_TRUE(privacy->activeInHierarchy());
            EXPECT_EQ(more->activeInHierarchy(), released);
            const qv::Rect p = privacy->getComponent<qv::RectTransform>()->screenRect();
            if (!released) {
                EXPECT_NEAR(p.x + p.width / 2, w / 2.0f, 0.5f);
                continue;
            }
            const qv::Rect m = more->getComponent<qv::RectTransform>()->screenRect();
            EXPECT_NEAR((m.x + p.x + p.width) / 2, w / 2.0f, 0.5f);
            EXPECT_GT(p.x, m.x + m.width) << "the two buttons touch or overlap";
            EXPECT_NEAR(p.y, m.y, 0.5f);
        }
        rt.reset();
    }
}

}  // namespace
}  // namespace menustest
