// The level's HUD and fighting controls as a player sees them once the level plays, on screens
// from 4:3 to 21:9 and on a phone held upright: every control is on the screen, no two
// overlap, and every text fits its box.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/object_dump.h"
#include "engine/content/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/level/game_starter.h"
#include "game/level/time_controller_for_freez.h"
#include "game/model/game_data.h"
#include "game/player/SwitchControls.h"
#include "game/player/UIButton.h"
#include "tests/game/level_fixture.h"

using namespace game;
using leveltest::LevelTest;

namespace {

// A generous average glyph width and line height of the HUD's font, in font sizes: a text
// whose estimate fits is read in full.
constexpr float kGlyphWidth = 0.6f;
constexpr float kLineHeight = 1.2f;

struct Control {
    std::string name;
    qv::Rect rect;
};

bool overlap(const qv::Rect& a, const qv::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

}  // namespace

class HudLayoutTest : public LevelTest {
  protected:
    void SetUp() override {
        LevelTest::SetUp();
        ASSERT_TRUE(playLevelOne());
    }
    void TearDown() override {
        qv::Screen::setSize(1280, 720);
        LevelTest::TearDown();
    }

    // What a player can press or read: the buttons, the bars, and the texts outside them.
    std::vector<Control> controls() const {
        std::vector<const qv::GameObject*> pressable, shown;
        for (auto* b : rt.findObjectsOfType<qv::Button>())
            pressable.push_back(b->gameObject());
        // A button that raises an action and also takes clicks is one control.
        for (auto* b : rt.findObjectsOfType<UIButton>())
            if (std::find(pressable.begin(), pressable.end(), b->gameObject()) == pressable.end())
                pressable.push_back(b->gameObject());
        for (auto* s : rt.findObjectsOfType<qv::Slider>())
            shown.push_back(s->gameObject());
        for (const char* bar : {"HUD/InGame/PlayerHealth", "HUD/InGame/Progress"})
            if (const qv::GameObject* go = rt.find(bar)) shown.push_back(go);
        for (auto* text : rt.findObjectsOfType<qv::Text>()) {
            if (text->text.empty()) continue;
            bool inside = false;
            for (const qv::GameObject* owner : pressable)
                inside = inside || text->transform()->isChildOf(*owner->transform());
            for (const qv::GameObject* owner : shown)
                inside = inside || text->transform()->isChildOf(*owner->transform());
            if (!inside) shown.push_back(text->gameObject());
        }
        std::vector<Control> out;
        for (const auto* list : {&pressable, &shown})
            for (const qv::GameObject* go : *list)
                if (auto* rect = go->getComponent<qv::RectTransform>())
                    out.push_back({qv::hierarchyPath(*go), rect->screenRect()});
        return out;
    }

    // On every screen shape: every control on the screen, none over another, every text fits.
    void checkLayout(size_t fewestControls);
};

void HudLayoutTest::checkLayout(size_t fewestControls) {
    const std::pair<int, int> screens[] = {{1024, 768},  {1280, 720},  {1600, 720},
                                           {2340, 1080}, {2520, 1080}, {720, 1280}};
    for (auto [w, h] : screens) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        qv::Screen::setSize(w, h);
        rt.tick();
        const std::vector<Control> all = controls();
        ASSERT_GE(all.size(), fewestControls) << "the buttons and the HUD are up";
        for (size_t i = 0; i < all.size(); ++i) {
            const qv::Rect& r = all[i].rect;
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= w && r.y + r.height <= h)
                << all[i].name << " leaves the screen";
            for (size_t j = i + 1; j < all.size(); ++j)
                EXPECT_FALSE(overlap(r, all[j].rect)) << all[i].name << " overlaps " << all[j].name;
        }
        for (auto* text : rt.findObjectsOfType<qv::Text>()) {
            if (text->text.empty()) continue;
            const auto* rect = text->getComponent<qv::RectTransform>();
            const qv::Canvas* canvas = qv::Canvas::rootCanvasOf(*text->gameObject());
            ASSERT_TRUE(rect && canvas);
            // In the canvas's own units, as the font size is given.
            const float scale = canvas->effectiveScaleFactor();
            const float width = rect->screenRect().width / scale;
            const float height = rect->screenRect().height / scale;
            const float size = static_cast<float>(text->fontSize);
            EXPECT_LE(static_cast<float>(text->text.size()) * size * kGlyphWidth, width)
                << qv::hierarchyPath(*text->gameObject()) << " \"" << text->text
                << "\" is too wide";
            EXPECT_LE(size * kLineHeight, height) << qv::hierarchyPath(*text->gameObject()) << " \""
                                                  << text->text << "\" is too tall";
        }
    }
}

TEST_F(HudLayoutTest, NoControlOverlapsAnotherOrLeavesTheScreenAndTextsFit) {
    checkLayout(20);
}

TEST_F(HudLayoutTest, TheBatSetFitsAsWellOnceTheSwitchButtonPutsItUp) {
    rt.find("FightControls/SwitchControls")->getComponent<SwitchControls>()->Switch_Controls_BTN();
    rt.tick();
    ASSERT_NE(rt.find("FightControls/BaseBallBatControls/Bat"), nullptr);
    ASSERT_EQ(rt.find("FightControls/Buttons"), nullptr);
    checkLayout(10);
}

// The switch button belongs to the fighting buttons' corner: on every screen shape it keeps
// its place beside the MAGIC button (it once stayed under the top edge on an upright phone,
// far above the rest).
TEST_F(HudLayoutTest, TheSwitchButtonStaysBesideTheFightingButtonsOnEveryScreen) {
    auto gap = [&](int w, int h) {
        qv::Screen::setSize(w, h);
        rt.tick();
        const auto* swap = rt.find("FightControls/SwitchControls");
        const auto* magic = rt.find("FightControls/Buttons/MagicKick");
        EXPECT_TRUE(swap && magic);
        if (!swap || !magic) return qv::Vec2{};
        const qv::Rect a = swap->getComponent<qv::RectTransform>()->screenRect();
        const qv::Rect b = magic->getComponent<qv::RectTransform>()->screenRect();
        const float scale = qv::Canvas::rootCanvasOf(*swap)->effectiveScaleFactor();
        return qv::Vec2{(a.x - b.x) / scale, (a.y - b.y) / scale};
    };
    const qv::Vec2 wide = gap(1280, 720);
    for (auto [w, h] : {std::pair{720, 1280}, std::pair{1024, 768}, std::pair{2340, 1080}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        const qv::Vec2 other = gap(w, h);
        EXPECT_NEAR(other.x, wide.x, 1.0f);
        EXPECT_NEAR(other.y, wide.y, 1.0f);
    }
}

// The store opened in the level dims the HUD under it: the edge of its backdrop crosses no
// widget of the HUD, which is either wholly above it (the health, the time, the coins) or
// wholly under it.
TEST_F(HudLayoutTest, TheLevelsStoreCutsThroughNoWidgetOfTheHud) {
    auto* gui = rt.findObjectOfType<IngameGui>();
    ASSERT_TRUE(gui && gui->store_panel);
    gui->store_panel->setActive(true);
    rt.tick();
    qv::GameObject* backdrop = rt.find("HUD/Store/Backdrop");
    qv::GameObject* hud = rt.find("HUD/InGame");
    ASSERT_TRUE(backdrop && hud);
    const std::pair<int, int> screens[] = {{1024, 768}, {1280, 720}, {2340, 1080}, {720, 1280}};
    for (auto [w, h] : screens) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        qv::Screen::setSize(w, h);
        rt.tick();
        const qv::Rect cover = backdrop->getComponent<qv::RectTransform>()->screenRect();
        const float edge = cover.y + cover.height;  // its top, in pixels from the bottom
        int widgets = 0;
        for (auto* rect : rt.findObjectsOfType<qv::RectTransform>()) {
            const qv::GameObject* go = rect->gameObject();
            if (!go->activeInHierarchy() || !rect->transform()->isChildOf(*hud->transform()))
                continue;
            if (!go->getComponent<qv::Text>() && !go->getComponent<qv::Image>()) continue;
            const qv::Rect r = rect->screenRect();
            EXPECT_FALSE(r.y < edge - 0.5f && r.y + r.height > edge + 0.5f)
                << qv::hierarchyPath(*go) << " is cut by the store's edge";
            ++widgets;
        }
        EXPECT_GE(widgets, 8);
    }
}

// The HUD's help button looks like help: a question mark (the game's settings in a level, music
// and sound, are on the pause panel). Pressing it shows how to fight.
TEST_F(HudLayoutTest, TheHelpButtonShowsAQuestionMarkAndOpensHowToFight) {
    std::vector<qv::Button*> help;
    for (auto* button : rt.findObjectsOfType<qv::Button>())
        for (const qv::UiBinding& b : button->onClick.bindings)
            if (b.component == "IngameGui" && b.method == "open_help_panel") help.push_back(button);
    ASSERT_EQ(help.size(), 1u);
    qv::GameObject* button = help.front()->gameObject();
    std::vector<std::string> texts;
    for (auto* text : button->getComponentsInChildren<qv::Text>())
        texts.push_back(text->text);
    EXPECT_EQ(texts, std::vector<std::string>{"?"});

    help.front()->press();
    rt.tick();
    auto* gui = rt.findObjectOfType<IngameGui>();
    ASSERT_TRUE(gui && gui->help_panel);
    EXPECT_TRUE(gui->help_panel->activeInHierarchy());
}

// On a phone held upright the stage, not empty air, fills the view above the fight: the top of
// the stage's back wall is drawn near the top of the screen (it was drawn 41 % of the way
// down, under a band of plain background), and the fighter stands clear of the HUD above and
// of the fighting buttons below. A landscape screen is filmed as it always was.
TEST_F(HudLayoutTest, OnAnUprightPhoneTheBackWallReachesNearTheTopOfTheScreen) {
    qv::GameObject* wall = rt.find("BackWall");
    ASSERT_NE(wall, nullptr);
    const qv::Bounds box = wall->getComponent<qv::Renderer>()->bounds();
    qv::GameObject* fighter = rt.findWithTag("Player");
    ASSERT_NE(fighter, nullptr);
    struct Framing {
        float wallTop;     // where the wall's top edge is drawn, 0 bottom to 1 top
        float feet, head;  // the fighter's
        bool tipped;       // the camera turned from its rig's view
    };
    auto framing = [&](int w, int h) {
        qv::Screen::setSize(w, h);
        rt.tick();
        rt.tick();
        const qv::Camera* camera = qv::Camera::main();
        const qv::Vec3 eye = camera->transform()->position();
        const qv::Vec3 feet = fighter->transform()->position();
        const qv::Vec3 top{eye.x, box.center.y + box.extents.y, box.center.z + box.extents.z};
        const qv::Quat rig = rt.findWithTag("MC_gb")->transform()->rotation();
        return Framing{camera->worldToViewportPoint(top).y, camera->worldToViewportPoint(feet).y,
                       camera->worldToViewportPoint(feet + qv::Vec3{0, 1.8f, 0}).y,
                       qv::Quat::angle(rig, camera->transform()->rotation()) > 0.01f};
    };
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{2520, 1080}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        EXPECT_FALSE(framing(w, h).tipped);
    }
    for (auto [w, h] : {std::pair{720, 1280}, std::pair{1080, 2340}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        const Framing f = framing(w, h);
        EXPECT_TRUE(f.tipped);
        EXPECT_GT(f.wallTop, 0.75f);
        // The HUD keeps the top tenth, the fighting buttons the bottom quarter and more.
        EXPECT_LT(f.head, 0.85f);
        EXPECT_GT(f.feet, 0.35f);
    }
}

// While the spinning kick recovers, its seconds left and the button's own label both read: the
// count stands below the label inside the dimmed disc, on every screen shape.
TEST_F(HudLayoutTest, TheSpinningKicksCountdownReadsBelowItsLabel) {
    auto* countdown = rt.find("FightControls/Buttons/NewKickCoolDown/Countdown");
    auto* label = rt.find("FightControls/Buttons/NewKick/Label");
    ASSERT_TRUE(countdown && label);
    countdown->getComponent<time_controller_for_freez>()->Start_Work();
    // The band a line of capitals and figures takes, centred in its box, in screen pixels.
    auto glyphs = [](const qv::GameObject& go) {
        const auto* text = go.getComponent<qv::Text>();
        const qv::Rect r = go.getComponent<qv::RectTransform>()->screenRect();
        const float half = 0.4f * static_cast<float>(text->fontSize) *
                           qv::Canvas::rootCanvasOf(go)->effectiveScaleFactor();
        const float middle = r.y + r.height / 2;
        return std::pair{middle - half, middle + half};
    };
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{2340, 1080}, std::pair{720, 1280}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        qv::Screen::setSize(w, h);
        rt.tick();
        ASSERT_FALSE(countdown->getComponent<qv::Text>()->text.empty()) << "counting";
        const auto [countLow, countHigh] = glyphs(*countdown);
        const auto [labelLow, labelHigh] = glyphs(*label);
        EXPECT_LT(countHigh, labelLow) << "the count runs into the label";
        const qv::Rect disc = label->getComponent<qv::RectTransform>()->screenRect();
        EXPECT_GE(countLow, disc.y) << "the count leaves the disc";
    }
}

// On a tall screen the result, pause and help panels stay one block from their title down to
// their lowest row, as on a landscape one: their titles (and the result's rate and coin-doubling
// buttons) kept to the top edge, a phone's height above the rest.
TEST_F(HudLayoutTest, TheResultPauseAndHelpPanelsStayOneBlockOnATallScreen) {
    struct Panel {
        const char* name;
        const char* top;
        const char* bottom;
    };
    const Panel panels[] = {{"LevelComplete", "Title", "Restart"},
                            {"LevelComplete", "Double", "Restart"},
                            {"LevelFail", "Title", "Home"},
                            {"Pause", "Title", "Sound"},
                            {"Help", "Title", "Close"}};
    qv::GameObject* hud = rt.find("HUD");
    ASSERT_NE(hud, nullptr);
    for (const Panel& p : panels) {
        SCOPED_TRACE(std::string(p.name) + ": " + p.top);
        qv::Transform* panel = hud->transform()->find(p.name);
        ASSERT_NE(panel, nullptr);
        panel->gameObject()->setActive(true);
        qv::Transform* top = panel->find(p.top);
        qv::Transform* bottom = panel->find(p.bottom);
        ASSERT_TRUE(top && bottom);
        // From the top element's top to the bottom one's bottom, in the canvas's own units.
        auto height = [&](int w, int h) {
            qv::Screen::setSize(w, h);
            rt.tick();
            const qv::Rect high = top->getComponent<qv::RectTransform>()->screenRect();
            const qv::Rect low = bottom->getComponent<qv::RectTransform>()->screenRect();
            return (high.y + high.height - low.y) /
                   qv::Canvas::rootCanvasOf(*top->gameObject())->effectiveScaleFactor();
        };
        const float wide = height(1280, 720);
        for (auto [w, h] : {std::pair{720, 1280}, std::pair{1080, 2340}, std::pair{1024, 768}}) {
            SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
            EXPECT_NEAR(height(w, h), wide, 1.0f);
        }
        panel->gameObject()->setActive(false);
        qv::Screen::setSize(1280, 720);
    }
}
