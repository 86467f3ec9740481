// The menu manager's screens and the overlay fader over them, and the two restarts that use
// them: the kill box's reload and the player's game-over routine.
#include <gtest/gtest.h>

#include "engine/content/scene_manager.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/image.h"
#include "game/level/LevelInit.h"
#include "game/level/UIFader.h"
#include "game/level/UIManager.h"
#include "game/player/InputManager.h"
#include "game/player/PlayerCombat.h"
#include "game_fixture.h"
#include "tests/test_support.h"

namespace gametest {
namespace {

using game::FADE;
using game::UI_Screen;
using game::UIFader;
using game::UIManager;

// Builds faders and menu managers by hand, steps the runtime frame by frame, then judges the
// result from two things: the overlay image (its alpha and whether it is enabled) and the screens'
// own active switches.
class ScreensTest : public GameTest {
  protected:
    // Seconds of real time, whatever the time scale.
    void runReal(float seconds) {
        // Adding a half before the cast rounds to the nearest frame, so a product just under a
        // whole number does not lose one; 0.35 s gives 21 ticks.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i)
            rt.tick(kFrame);
    }

    // A full-screen overlay, switched off, its image half see-through and disabled.
    UIFader* makeFader(qv::Transform* parent = nullptr) {
        qv::GameObject* go = rt.createObject("Fader", parent);
        overlay = go->addComponent<qv::Image>();
        // The alpha of 0.5 is neither end of a fade, so finding it unchanged proves that no fade
        // has touched the image. The three unequal colour values show whether a fade alters more
        // than alpha.
        overlay->color = {0.2f, 0.3f, 0.4f, 0.5f};
        overlay->setEnabled(false);
        auto* fader = go->addComponent<UIFader>();
        fader->img = qv::Ref<qv::Image>(overlay);
        // Tests that drive the fader directly must switch this object on first; with a manager,
        // ShowMenu does it.
        go->setActive(false);
        return fader;
    }

    // A menu manager with the given screens (name, has an object, shows the touch controls).
    struct ScreenSpec {
        std::string name;
        bool hasObject = true;
        bool touchControls = false;
    };
    // The screens and the overlay are its children, as in the UI template, so they go with it
    // across loads.
    UIManager* makeManager(const std::vector<ScreenSpec>& specs) {
        qv::GameObject* go = rt.createObject("UI");
        // Kept inactive while it is being filled, so the manager wakes with its fader and screen
        // list already in place.
        go->setActive(false);
        UIFader* fader = makeFader(go->transform());
        auto* menus = go->addComponent<UIManager>();
        menus->UI_fader = qv::Ref<UIFader>(fader);
        for (const ScreenSpec& s : specs) {
            UI_Screen screen;
            screen.UI_Name = s.name;
            screen.showTouchControls = s.touchControls;
            if (s.hasObject) {
                // Nothing here switches the screen off, so finding it hidden after this function
                // is the manager's doing as it wakes.
                qv::GameObject* shown = rt.createObject("Screen " + s.name, go->transform());
                screen.UI_Gameobject = qv::Ref<qv::GameObject>(shown);
                screens.push_back(shown);
            } else {
                // The null entry keeps the indices in step with the specs, so shown(i) still
                // refers to the i-th one.
                screens.push_back(nullptr);
            }
            menus->UIMenus.push_back(screen);
        }
        go->setActive(true);  // wakes it
        return menus;
    }

    // Reads the screen's own switch, not its parents'. A screen without an object counts as not
    // shown.
    bool shown(size_t i) const { return screens[i] && screens[i]->activeSelf(); }

    qv::Image* overlay = nullptr;
    // Raw pointers, valid while the manager lives. Entries are appended, so a second makeManager
    // in one test would carry on after the first one's indices.
    std::vector<qv::GameObject*> screens;
};

TEST_F(ScreensTest, FadeWithoutAnImageDoesNothing) {
    UIFader* fader = makeFader();
    fader->gameObject()->setActive(true);
    fader->img = {};
    fader->Fade(FADE::FadeOut, 0.5f, 0);
    fader->Fade(FADE::FadeIn, 0.5f, 0);
    // An image given afterwards is not picked up by a fade that should never have started.
    fader->img = qv::Ref<qv::Image>(overlay);
    // Outlasts both 0.5 s fades, so one that had started would have changed the alpha by now.
    runReal(1.5f);
    EXPECT_FLOAT_EQ(overlay->color.a, 0.5f);
    EXPECT_FALSE(overlay->enabled());
}

TEST_F(ScreensTest, FadesRunOnRealTimeAfterTheirDelay) {
    rt.setTimeScale(0);  // a frozen level: the screens still fade
    UIFader* fader = makeFader();
    fader->gameObject()->setActive(true);

    fader->Fade(FADE::FadeIn, 0.5f, 0.3f);
    runReal(0.25f);
    EXPECT_FLOAT_EQ(overlay->color.a, 0.5f) << "nothing changes during the delay";
    EXPECT_FALSE(overlay->enabled());
    // Now 0.35 s since the call, 0.05 s past the delay: an even fade stands at 1 - 0.05 / 0.5 =
    // 0.9.
    runReal(0.1f);
    EXPECT_TRUE(overlay->enabled());
    EXPECT_GT(overlay->color.a, 0.8f) << "a fade in starts from covered";
    // 0.3 s into the 0.5 s fade the alpha should be near 0.4, which the tolerance of 0.15 around
    // one half admits.
    runReal(0.25f);
    EXPECT_NEAR(overlay->color.a, 0.5f, 0.15f);
    runReal(0.3f);
    EXPECT_FLOAT_EQ(overlay->color.a, 0.0f);
    EXPECT_FALSE(overlay->enabled()) << "a cleared overlay is switched off";
    EXPECT_FLOAT_EQ(overlay->color.r, 0.2f);
    EXPECT_FLOAT_EQ(overlay->color.g, 0.3f);
    EXPECT_FLOAT_EQ(overlay->color.b, 0.4f);

    fader->Fade(FADE::FadeOut, 1.3f, 0);
    // One frame of a 1.3 s fade adds only about 0.013, so a fade that began from the image's old
    // alpha would fail the check below.
    rt.tick(kFrame);
    EXPECT_TRUE(overlay->enabled());
    EXPECT_LT(overlay->color.a, 0.05f) << "a fade out starts from clear";
    runReal(1.4f);
    EXPECT_FLOAT_EQ(overlay->color.a, 1.0f);
    EXPECT_TRUE(overlay->enabled()) << "a covering overlay stays on";
}

TEST_F(ScreensTest, ANewFadeReplacesTheOneUnderWay) {
    UIFader* fader = makeFader();
    fader->gameObject()->setActive(true);
    fader->Fade(FADE::FadeOut, 2, 0);
    runReal(0.5f);
    fader->Fade(FADE::FadeIn, 0.2f, 0);
    runReal(1.0f);
    EXPECT_FLOAT_EQ(overlay->color.a, 0.0f);
    EXPECT_FALSE(overlay->enabled());
    // The replaced fade would have ended 2 s after its start; 3.5 s have passed here, so any
    // leftover of it would show.
    runReal(2.0f);
    EXPECT_FLOAT_EQ(overlay->color.a, 0.0f) << "the first fade does not come back";
}

TEST_F(ScreensTest, WakingHidesEveryScreenAndKeepsTheManagerAcrossLoads) {
    UIManager* menus = makeManager({{"GameOver"}, {"Pause"}});
    EXPECT_FALSE(shown(0));
    EXPECT_FALSE(shown(1));
    EXPECT_TRUE(menus->gameObject()->keepAcrossLoads);
}

TEST_F(ScreensTest, ShowingAMenuShowsEveryScreenOfThatNameAndFadesTheOverlayIn) {
    UIManager* menus = makeManager({{"GameOver"}, {"Pause"}, {"GameOver"}});
    // Switched on by hand, since waking hid it; otherwise its being hidden below would prove
    // nothing.
    screens[1]->setActive(true);
    menus->ShowMenu("GameOver");
    EXPECT_TRUE(shown(0));
    EXPECT_FALSE(shown(1)) << "the others are hidden first";
    EXPECT_TRUE(shown(2));
    EXPECT_TRUE(overlay->gameObject()->activeSelf());
    runReal(1.0f);
    EXPECT_FLOAT_EQ(overlay->color.a, 0.0f);

    screens[1]->setActive(true);
    menus->ShowMenu("GameOver", false);
    EXPECT_TRUE(shown(1)) << "asked not to, it leaves the others shown";
    menus->CloseMenu("GameOver");
    EXPECT_FALSE(shown(0));
    EXPECT_FALSE(shown(2));
    EXPECT_TRUE(shown(1));
}

TEST_F(ScreensTest, ShowingAMenuNoScreenHasStillFadesTheOverlayIn) {
    UIManager* menus = makeManager({{"GameOver"}});
    screens[0]->setActive(true);
    menus->ShowMenu("NoSuchScreen");
    EXPECT_FALSE(shown(0));
    EXPECT_TRUE(overlay->gameObject()->activeSelf());
    // Brackets the fade: still nearly covered at 0.35 s, fully clear by 0.95 s.
    runReal(0.35f);
    EXPECT_TRUE(overlay->enabled());
    EXPECT_GT(overlay->color.a, 0.8f);
    runReal(0.6f);
    EXPECT_FLOAT_EQ(overlay->color.a, 0.0f);
    EXPECT_FALSE(overlay->enabled());
}

TEST_F(ScreensTest, ScreensWithoutAnObjectAreOnlyLogged) {
    // Must exist before the manager, because the first message is logged while the manager is
    // being set up.
    qvtest::LogCapture log(/*developmentLines=*/true);
    UIManager* menus = makeManager({{"Empty", false}, {"GameOver"}});
    EXPECT_TRUE(log.has("Null ref found in UI with name: Empty"));
    menus->ShowMenu("Empty");
    EXPECT_TRUE(log.has("no menu found with name: Empty"));
    EXPECT_TRUE(log.errors.empty());
    EXPECT_TRUE(overlay->gameObject()->activeSelf());
}

TEST_F(ScreensTest, TouchControlsFollowTheShownScreenOnATouchScreenOnly) {
    qv::GameObject* input = rt.createObject("InputManager");
    auto* manager = input->addComponent<game::InputManager>();
    UIManager* menus =
        makeManager({{"TouchScreenControls"}, {"Fight", true, true}, {"GameOver", true, false}});
    struct Case {
        game::INPUTTYPE device;
        bool controlsWithFight;
    };
    for (const Case c :
         {Case{game::INPUTTYPE::TOUCHSCREEN, true}, Case{game::INPUTTYPE::KEYBOARD, false}}) {
        SCOPED_TRACE(static_cast<int>(c.device));
        manager->inputType = c.device;
        // Starts with the controls hidden, so finding them shown afterwards is the work of
        // ShowMenu.
        screens[0]->setActive(false);
        menus->ShowMenu("Fight");
        EXPECT_TRUE(shown(1));
        EXPECT_EQ(shown(0), c.controlsWithFight);
        screens[0]->setActive(true);
        // Passing false keeps the general hiding of other screens out of it, so what closes the
        // controls is GameOver's own flag. On a touch screen they go; with a keyboard they are
        // left as they were, still shown.
        menus->ShowMenu("GameOver", false);
        EXPECT_EQ(shown(0), !c.controlsWithFight) << "a screen without them closes them";
    }
    // The controls' own screen does not recurse into itself.
    manager->inputType = game::INPUTTYPE::TOUCHSCREEN;
    // This screen's own flag is false, as GameOver's is, yet showing it must not close the
    // controls again.
    menus->ShowMenu("TouchScreenControls");
    EXPECT_TRUE(shown(0));
}

TEST_F(ScreensTest, TheLevelBootstrapShowsItsStartScreen) {
    makeManager({{"GameOver"}, {"Intro"}});
    screens[0]->setActive(true);
    qv::GameObject* go = rt.createObject("LevelInit");
    // Inactive until the menu name is set, because the screen is expected as soon as the object
    // wakes, without a tick. The manager must therefore exist already.
    go->setActive(false);
    go->addComponent<game::LevelInit>()->showMenuAtStart = "Intro";
    go->setActive(true);
    EXPECT_TRUE(shown(1));
    EXPECT_FALSE(shown(0));
    runReal(1.0f);
    EXPECT_FLOAT_EQ(overlay->color.a, 0.0f);
    EXPECT_FALSE(overlay->enabled());
}

// The kill box over a fixture scene: the player falling in fades the overlay out for 0.7 s
// before the scene loads again.
class KillBoxRestartTest : public ScreensTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(qv::SceneManager::of(rt).load("Pit"));
        player = rt.createObject("Player");
        player->tag = "Player";
        player->addComponent<qv::Rigidbody>();
        player->addComponent<qv::CapsuleCollider>();
        // Made after the load, so it belongs to what the next load clears away; the reference then
        // tests false, which is how the tests notice the reload.
        marker = qv::Ref<qv::GameObject>(rt.createObject("Marker"));
    }
    qv::GameObject* player = nullptr;
    qv::Ref<qv::GameObject> marker;  // gone once the scene has loaded again
};

TEST_F(KillBoxRestartTest, FadesOutBeforeTheReload) {
    makeManager({{"GameOver"}});
    runReal(1.0f);  // the player falls 5 m in about a second
    EXPECT_TRUE(marker);
    float covered = overlay->color.a;
    EXPECT_GT(covered, 0.0f) << "the overlay covers the screen as the player falls in";
    for (int frame = 0; frame < 120 && marker; ++frame) {
        rt.tick(kFrame);
        // The tick may just have reloaded the scene, so the marker is tested again before
        // comparing.
        if (marker) {
            EXPECT_GE(overlay->color.a, covered);
            // Carrying the value forward compares each frame with the one before, so even a brief
            // dip in the cover fails.
            covered = overlay->color.a;
        }
    }
    EXPECT_FALSE(marker) << "the scene loads again";
    EXPECT_FLOAT_EQ(overlay->color.a, 1.0f) << "the whole fade ran before";
    EXPECT_TRUE(rt.findObjectOfType<UIManager>()) << "the manager outlives the reload";
}

TEST_F(KillBoxRestartTest, ReloadsAtOnceWithoutAMenuManager) {
    // A reference rather than the raw pointer, which would dangle once the player is gone.
    const qv::Ref<qv::GameObject> fallen(player);
    for (int frame = 0; frame < 90 && fallen; ++frame)
        rt.tick(kFrame);
    ASSERT_FALSE(fallen);
    // Five frames is far less than the 42 a 0.7 s fade would take, so a reload that waited for a
    // fade would fail here.
    for (int frame = 0; frame < 5 && marker; ++frame)
        rt.tick(kFrame);
    EXPECT_FALSE(marker);
}

TEST_F(ScreensTest, GameOverComesAfterTwoSecondsAndAFadeOut) {
    makeManager({{"GameOver"}, {"Pause"}});
    screens[1]->setActive(true);
    qv::GameObject* hero = rt.createObject("Hero");
    auto* combat = hero->addComponent<game::PlayerCombat>();
    combat->startCoroutine("ReStartLevel");
    runReal(1.9f);
    EXPECT_FALSE(overlay->gameObject()->activeSelf());
    EXPECT_FALSE(shown(0));
    // 2.75 s in total, about 0.75 s into the fade: 0.75 / 1.3 is roughly 0.58, inside the
    // tolerance.
    runReal(0.2f + 0.65f);
    EXPECT_TRUE(overlay->enabled());
    EXPECT_NEAR(overlay->color.a, 0.5f, 0.1f) << "halfway through the 1.3 s fade out";
    EXPECT_TRUE(shown(1));
    // Reaches 3.45 s, past the 2 s wait plus the 1.3 s fade, when GameOver replaces Pause.
    runReal(0.7f);
    EXPECT_TRUE(shown(0));
    EXPECT_FALSE(shown(1));
}

TEST_F(ScreensTest, GameOverLooksForTheManagerOnceAfterTwoSeconds) {
    qv::GameObject* hero = rt.createObject("Hero");
    hero->addComponent<game::PlayerCombat>()->startCoroutine("ReStartLevel");
    runReal(2.5f);
    // Too late: the routine found no manager and ended.
    makeManager({{"GameOver"}});
    // By 5.5 s a routine still looking for a manager would have found this one and finished its
    // fade.
    runReal(3);
    EXPECT_FALSE(shown(0));
    EXPECT_FALSE(overlay->gameObject()->activeSelf());
}

}  // namespace
}  // namespace gametest
