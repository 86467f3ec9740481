/*
 * Hand-built SDL events, and those of a virtual pad, are fed to DesktopInput, and the tests check
 * what comes out at the far end: InputManager's events, button clicks, the EventSystem's selection
 * and the gold ring in a collected frame. The fixture builds a small 1280 by 720 scene with a
 * Defend button, a joystick and a pause button, and its listeners record what the game would hear.
 * An event takes effect over the frames ticked after it, so each test sends, ticks and then looks.
 * The KeyMap and key name tests at the end need no scene and call the mapping directly.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/desktop/desktop_input.h"
#include "app/desktop/key_map.h"
#include "app/desktop/scene_collector.h"
#include "engine/core/behaviour.h"
#include "engine/core/register.h"
#include "engine/core/runtime.h"
#include "engine/services/ad_mediation.h"
#include "engine/services/data_folder.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "game/game_types.h"
#include "game/player/InputManager.h"
#include "game/player/Joy_Stick_Handler.h"
#include "game/player/UIButton.h"
#include "game/player/UIJoystick.h"
#include "tests/test_support.h"
#include "tests/ui/ui_test_support.h"

// Keys and pad buttons go through the desktop's input mapping and press the on-screen
// controls as a finger would; the game sees the controls' own events.
namespace {

using game::BUTTONSTATE;
using game::InputManager;

// Starts from a zeroed event and sets just the type and the key symbol, so the scancode, modifiers
// and repeat count stay 0. A press made this way is a first press, not a key repeat.
SDL_Event keyEvent(SDL_Keycode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    return e;
}

// Takes window units, which count y from the top, while the scene's rectangles count y from the
// bottom. Callers therefore pass 720 minus the scene's y: a point at height 150 is sent as 570.
// Fractions are cut off, since SDL holds whole numbers here.
SDL_Event click(float x, float y, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<int>(x);
    e.button.y = static_cast<int>(y);
    return e;
}

// Scene and recorders shared by the tests that need a running game. SetUp subscribes to
// InputManager's static events with lambdas that hold this fixture, and TearDown must take them
// off again.
class KeyInputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The game's component types are registered before any of them is added to an object
        // below.
        game::registerGameTypes();
        rt.createObject("EventSystem")->addComponent<qv::EventSystem>();
        rt.createObject("InputManager")->addComponent<InputManager>();
        qv::Transform* canvas = qv::test::makeCanvas(rt)->transform();
        defend = qv::test::makeImage(rt, canvas, "Defend", {1000, 100}, {100, 100})
                     ->addComponent<game::UIButton>();
        // Press and release carry the same action name, so a listener tells them apart by the
        // BUTTONSTATE that comes with it.
        defend->actionDown = defend->actionUp = "Defend";
        qv::GameObject* base = qv::test::makeImage(rt, canvas, "Joystick", {100, 100}, {200, 200});
        qv::GameObject* handle =
            qv::test::makeImage(rt, base->transform(), "Handle", {0, 0}, {80, 80});
        auto* handleRect = handle->getComponent<qv::RectTransform>();
        // Anchors and pivot at the middle put the handle's rest position at the centre of its
        // base, so a push is measured from there in every direction alike.
        handleRect->anchorMin = handleRect->anchorMax = handleRect->pivot = {0.5f, 0.5f};
        auto* stick = base->addComponent<game::UIJoystick>();
        stick->handle = handleRect;
        pauseButton = qv::test::makeImage(rt, canvas, "Pause", {1200, 640}, {60, 60});
        pauseButton->getComponent<qv::Image>()->sprite = {"pause"};
        pauseButton->addComponent<qv::Button>()->onClick.addListener([this] { ++pauses; });

        // The returned id is kept because unsubscribing needs it. Each event is appended with its
        // state, so tests can check both the count and the order.
        buttons = InputManager::onInputEvent.subscribe(
            [this](const std::string& action, BUTTONSTATE s) { pressed.emplace_back(action, s); });
        directions = InputManager::onDirectionInputEvent.subscribe(
            [this](qv::Vec2 dir, bool) { lastDirection = dir; });
        // One frame with no input lets the new scene get going before a test sends its first
        // event.
        rt.tick();
    }
    void TearDown() override {
        // These events are static and outlive the fixture. A subscription left behind would call a
        // lambda whose fixture is gone as soon as the next test presses something.
        InputManager::onInputEvent.unsubscribe(buttons);
        InputManager::onDirectionInputEvent.unsubscribe(directions);
    }
    // Sends one key change and then runs two frames, so that the control, InputManager and the
    // listeners have all had their turn before the caller checks. A full key press takes two
    // calls, down and then up.
    void key(SDL_Keycode k, bool down) {
        input.handle(rt, keyEvent(k, down));
        rt.tick();
        rt.tick();
    }

    qv::Runtime rt{1};
    // Declared before the input that is built from it, since members are constructed in this
    // order. The input goes on reading this same map, which is why a test can change the keys
    // after construction and see the effect.
    app::KeyMap keys;
    app::DesktopInput input{keys};
    game::UIButton* defend = nullptr;
    qv::GameObject* pauseButton = nullptr;
    int pauses = 0;
    std::vector<std::pair<std::string, BUTTONSTATE>> pressed;
    // No stick direction has this value, as a full push has length 1. A test that finds a
    // direction near (1, 0) or exactly zero thus knows that an event really arrived.
    qv::Vec2 lastDirection{9, 9};
    uint64_t buttons = 0, directions = 0;
};

TEST_F(KeyInputTest, AKeyPressesAndReleasesItsButton) {
    key(SDLK_l, true);
    ASSERT_EQ(pressed.size(), 1u);
    EXPECT_EQ(pressed[0], std::make_pair(std::string("Defend"), BUTTONSTATE::PRESS));
    EXPECT_TRUE(InputManager::defendKeyDown);
    key(SDLK_l, false);
    ASSERT_EQ(pressed.size(), 2u);
    EXPECT_EQ(pressed[1], std::make_pair(std::string("Defend"), BUTTONSTATE::RELEASE));
    EXPECT_FALSE(InputManager::defendKeyDown);
}

// L and C both mean Defend by default. The second key down adds no press, and letting go of L adds
// no release while C is held, so the count goes 1, 1, 1, 2 over the four steps.
TEST_F(KeyInputTest, TwoKeysOfOneActionHoldOneFinger) {
    key(SDLK_l, true);
    key(SDLK_c, true);
    key(SDLK_l, false);
    EXPECT_EQ(pressed.size(), 1u) << "still held by the other key";
    key(SDLK_c, false);
    EXPECT_EQ(pressed.size(), 2u);
}

TEST_F(KeyInputTest, DirectionKeysPushTheJoystick) {
    struct Case {
        std::vector<SDL_Keycode> held;
        qv::Vec2 direction;
    };
    // One over the square root of two: up and left together give (-0.707, 0.707), which has length
    // 1, so a diagonal is no stronger a push than a single key.
    const float d = 0.70710678f;
    for (const Case& c : {Case{{SDLK_d}, {1, 0}}, Case{{SDLK_LEFT}, {-1, 0}},
                          Case{{SDLK_w, SDLK_a}, {-d, d}}, Case{{SDLK_DOWN}, {0, -1}}}) {
        // The keys go down one after another, so W and A pass through straight up first. The
        // direction is checked once the whole set is held.
        for (SDL_Keycode k : c.held)
            key(k, true);
        EXPECT_NEAR(lastDirection.x, c.direction.x, 1e-3f) << SDL_GetKeyName(c.held[0]);
        EXPECT_NEAR(lastDirection.y, c.direction.y, 1e-3f) << SDL_GetKeyName(c.held[0]);
        for (SDL_Keycode k : c.held)
            key(k, false);
        EXPECT_EQ(lastDirection, qv::Vec2{}) << "the released stick springs back";
        // Two seconds' worth of frames at 60 a second pass with nothing held, so that no remains
        // of one push reach the next case.
        for (int i = 0; i < 120; ++i)
            rt.tick();
    }
}

TEST_F(KeyInputTest, EscapeClicksThePauseButton) {
    key(SDLK_ESCAPE, true);
    EXPECT_EQ(pauses, 0) << "a click happens on release";
    key(SDLK_ESCAPE, false);
    EXPECT_EQ(pauses, 1);
}

// Stands in for the HUD: counts the resume presses its button binds.
class ResumeProbe : public qv::Behaviour {
  public:
    int resumes = 0;
    void resume_pressed() { ++resumes; }
    // The binding below names its method as text, so the method has to be registered under that
    // same text for the click to find it.
    static void describe(qv::TypeBuilder<ResumeProbe>& t) {
        t.base<qv::Behaviour>();
        t.method("resume_pressed", &ResumeProbe::resume_pressed);
    }
};

TEST_F(KeyInputTest, EscapePausesAndWhilePausedResumes) {
    // The type registry is shared by the whole process, so the type is added just once even if
    // this test runs again in the same process.
    if (!qv::types().of<ResumeProbe>()) qv::types().addComponent<ResumeProbe>("ResumeProbe");
    qv::GameObject* hud = rt.createObject("Hud");
    auto* probe = hud->addComponent<ResumeProbe>();
    qv::Transform* canvas = pauseButton->transform()->parent();
    qv::GameObject* resume = qv::test::makeImage(rt, canvas, "Resume", {640, 360}, {200, 80});
    // The click is bound by object, component name and method name, as scene content does it,
    // rather than by a listener in code.
    qv::UiBinding binding;
    binding.target = qv::Ref<qv::GameObject>(hud);
    binding.component = "ResumeProbe";
    binding.method = "resume_pressed";
    resume->addComponent<qv::Button>()->onClick.bindings.push_back(binding);
    // Hidden at first, so the first Escape has only the pause button to go to. Later the two swap,
    // and the same key must reach the other one: pauses stays at 1 while resumes goes to 1.
    resume->setActive(false);
    rt.tick();
    key(SDLK_ESCAPE, true);
    key(SDLK_ESCAPE, false);
    EXPECT_EQ(pauses, 1);
    // The pause panel is up and the pause button gone.
    pauseButton->setActive(false);
    resume->setActive(true);
    rt.tick();
    key(SDLK_ESCAPE, true);
    key(SDLK_ESCAPE, false);
    EXPECT_EQ(probe->resumes, 1);
    EXPECT_EQ(pauses, 1);
}

// Steps run Pause, Home and round to Pause again. Defend is a game::UIButton and not a qv::Button,
// and it is not among the stops.
TEST_F(KeyInputTest, TabStepsThroughTheButtonsAndReturnPressesTheChosenOne) {
    qv::Transform* canvas = pauseButton->transform()->parent();
    int homes = 0;
    qv::GameObject* home = qv::test::makeImage(rt, canvas, "Home", {640, 200}, {200, 80});
    home->addComponent<qv::Button>()->onClick.addListener([&] { ++homes; });
    rt.tick();
    key(SDLK_TAB, true);
    key(SDLK_TAB, false);
    EXPECT_EQ(qv::EventSystem::current()->currentSelectedGameObject(), pauseButton);
    key(SDLK_TAB, true);
    key(SDLK_TAB, false);
    EXPECT_EQ(qv::EventSystem::current()->currentSelectedGameObject(), home);
    key(SDLK_RETURN, true);
    key(SDLK_RETURN, false);
    EXPECT_EQ(homes, 1);
    EXPECT_EQ(pauses, 0);
    key(SDLK_TAB, true);  // round again to the first
    key(SDLK_TAB, false);
    EXPECT_EQ(qv::EventSystem::current()->currentSelectedGameObject(), pauseButton);
}

// Gold images of the frame's UI: the ring around the chosen button.
int goldPieces(const app::Frame& frame) {
    int n = 0;
    // A white image has blue at 1 and fails the first colour test; the green limit leaves out dark
    // and reddish ones. The ring is built from one image for each side, so a ringed button counts
    // 4.
    for (const app::UiItem& item : frame.ui.items)
        if (item.kind == app::UiItem::Kind::Image && item.image.color.b < 0.5f &&
            item.image.color.g > 0.8f)
            ++n;
    return n;
}

TEST_F(KeyInputTest, OnlyAButtonChosenWithTheKeysIsRingedNotOneSelectedByAClick) {
    qv::Transform* canvas = pauseButton->transform()->parent();
    qv::GameObject* home = qv::test::makeImage(rt, canvas, "Home", {640, 200}, {200, 80});
    home->addComponent<qv::Button>();
    rt.tick();
    app::ParticleSeeds seeds;
    // The ring follows the button that the input remembers as chosen by key, which is passed in
    // here, and not the EventSystem's selection. A click changes the selection alone, so the two
    // can differ.
    auto ringFor = [&] {
        return goldPieces(app::collectFrame(rt, 1280, 720, seeds, input.chosenButton()));
    };
    // The mouse clicks Home (its centre, in window units from the top left).
    input.handle(rt, click(640 + 100, 720 - 240, true));
    rt.tick();
    input.handle(rt, click(640 + 100, 720 - 240, false));
    rt.tick();
    ASSERT_EQ(qv::EventSystem::current()->currentSelectedGameObject(), home);
    EXPECT_EQ(ringFor(), 0) << "a clicked button is not ringed";
    // With two buttons, two Tabs end on Home. The selection is then the same object as after the
    // click, and only the way it was reached differs, which is what the ring must show.
    key(SDLK_TAB, true);
    key(SDLK_TAB, false);
    key(SDLK_TAB, true);
    key(SDLK_TAB, false);
    ASSERT_EQ(qv::EventSystem::current()->currentSelectedGameObject(), home);
    EXPECT_EQ(ringFor(), 4) << "the button stepped to with Tab is ringed on its four sides";
    // A click elsewhere selects the pause button instead: the ring goes.
    input.handle(rt, click(1200 + 30, 720 - 670, true));
    rt.tick();
    input.handle(rt, click(1200 + 30, 720 - 670, false));
    rt.tick();
    ASSERT_EQ(qv::EventSystem::current()->currentSelectedGameObject(), pauseButton);
    EXPECT_EQ(ringFor(), 0);
}

// A game pad without a device: SDL's virtual joystick, read through the same events a real
// pad sends. Its stick and buttons press the on-screen controls as the keys do.
TEST_F(KeyInputTest, AVirtualPadsStickAndButtonsPressTheControls) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    // The pad gets SDL's full set of controller axes and buttons and no hats, so the controller
    // constants used below are valid indexes on it.
    const int device = SDL_JoystickAttachVirtual(
        SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    SDL_Joystick* pad = SDL_JoystickOpen(device);
    ASSERT_NE(pad, nullptr) << SDL_GetError();
    // Setting a virtual button or axis queues nothing by itself: the update turns the new state
    // into events. The queue is then emptied into the input, so several events from one change all
    // arrive before the frames run.
    auto deliver = [&] {
        SDL_JoystickUpdate();
        SDL_Event e;
        while (SDL_PollEvent(&e))
            input.handle(rt, e);
        rt.tick();
        rt.tick();
    };
    // Has to come before the first button, because SDL sends controller events only for a
    // controller that has been opened.
    deliver();  // the pad is added and opened as a controller

    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_B, 1);
    deliver();
    ASSERT_FALSE(pressed.empty());
    EXPECT_EQ(pressed.front(), std::make_pair(std::string("Defend"), BUTTONSTATE::PRESS));
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_B, 0);
    deliver();
    EXPECT_EQ(pressed.back(), std::make_pair(std::string("Defend"), BUTTONSTATE::RELEASE));

    // 32767 is the top of SDL's axis range, so the stick is pushed fully right and the direction
    // comes out as (1, 0).
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    deliver();
    EXPECT_NEAR(lastDirection.x, 1, 1e-3f);
    EXPECT_NEAR(lastDirection.y, 0, 1e-3f);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 0);
    deliver();

    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_START, 1);
    deliver();
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_START, 0);
    deliver();
    EXPECT_EQ(pauses, 1);

    SDL_JoystickClose(pad);
    SDL_JoystickDetachVirtual(device);
    // Delivered once more after the pad is detached, so the input hears of the removal while SDL's
    // controller subsystem is still running.
    deliver();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Only the position is filled in. The relative movement and the button mask stay 0, so the input
// has to work from where the pointer is.
SDL_Event mouseMotion(float x, float y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = static_cast<int>(x);
    e.motion.y = static_cast<int>(y);
    return e;
}

// The left button is a thumb on the floating stick, as on a phone: held off centre it keeps
// walking and the stick stays where it was pressed, rather than chasing the pointer until the
// handle lies under it; let go, the stick springs back.
TEST_F(KeyInputTest, TheMouseHoldsTheFloatingStickAsAThumbDoes) {
    auto* base = rt.find("Canvas/Joystick")->getComponent<qv::RectTransform>();
    auto* handler =
        base->transform()->parent()->gameObject()->addComponent<game::Joy_Stick_Handler>();
    handler->Joy_Stick_Outer = base->gameObject();
    handler->speed = 12;
    handler->Can_Use_Joystick = true;
    base->pivot = {0.5f, 0.5f};  // as the level's stick: floated by its centre
    rt.tick();
    // Read from the laid-out rectangle after a frame rather than worked out from the sizes in
    // SetUp, because changing the pivot moves the rectangle.
    const qv::Vec2 centre = base->screenRect().center();  // from the bottom left
    input.handle(rt, click(centre.x, 720 - centre.y, true));
    rt.tick();
    input.handle(rt, mouseMotion(centre.x + 50, 720 - centre.y));
    // The pointer rests 50 units to the right for 60 frames with no new event. That gives a stick
    // that chased it ample time to move, which the limit of 1 unit on its centre would catch.
    for (int i = 0; i < 60; ++i)
        rt.tick();
    EXPECT_NEAR(lastDirection.x, 1, 1e-3f);
    EXPECT_NEAR(lastDirection.y, 0, 1e-3f);
    EXPECT_LT((base->screenRect().center() - centre).magnitude(), 1.0f) << "the stick stays put";
    input.handle(rt, mouseMotion(centre.x + 52, 720 - centre.y));
    rt.tick();
    EXPECT_NEAR(lastDirection.x, 1, 1e-3f) << "a small move still pushes the same way";
    input.handle(rt, click(centre.x + 52, 720 - centre.y, false));
    rt.tick();
    rt.tick();
    EXPECT_EQ(lastDirection, qv::Vec2{});
}

TEST_F(KeyInputTest, AKeyMapFileReplacesAnActionsKeys) {
    // An empty list of problems means the file was taken. The new list replaces Defend's keys as a
    // whole, so L does nothing afterwards, while a press and release of Q gives two events.
    ASSERT_TRUE(
        keys.applyOverrides(R"({"keys": {"Defend": ["q", "pad b"]}})", "keymap.json").empty());
    key(SDLK_l, true);
    key(SDLK_l, false);
    EXPECT_TRUE(pressed.empty());
    key(SDLK_q, true);
    key(SDLK_q, false);
    EXPECT_EQ(pressed.size(), 2u);
}

TEST_F(KeyInputTest, AFullScreenAdTakesThePointerUntilItsCloseControlIsPressed) {
    const qvtest::TempFolder data("qv-desktop-ads");
    // Set before the ads are first asked for, so that whatever is kept in the data folder during
    // this test goes to the temporary one.
    qv::setDataFolder(data.path());
    auto& ads = qv::AdMediation::of(rt);
    // One advertiser is given an interstitial to serve, without which there would be nothing for
    // showInterstitial to put up.
    ads.setFill(qv::AdKind::Interstitial, {qv::Advertiser::AdMob});
    ads.initialize();
    ASSERT_TRUE(ads.showInterstitial());
    rt.tick();
    // The Defend button's centre, in window units from the top left.
    auto press = [&](float x, float y) {
        input.handle(rt, click(x, y, true));
        rt.tick();
        input.handle(rt, click(x, y, false));
        rt.tick();
        rt.tick();
    };
    press(1050, 720 - 150);
    EXPECT_TRUE(pressed.empty()) << "the ad covers the controls";
    EXPECT_TRUE(ads.adOnScreen());
    qv::Rect close = app::adCloseRect(1280, 720);
    // The close rectangle is already in window units from the top left, so its centre is passed as
    // it is, without taking it from 720.
    press(close.x + close.width / 2, close.y + close.height / 2);
    EXPECT_FALSE(ads.adOnScreen());
    press(1050, 720 - 150);
    // Exactly two events, from this last press alone: neither the press on the covered button nor
    // the one that closed the ad got through to the controls, then or later.
    ASSERT_EQ(pressed.size(), 2u) << "the mouse presses the button once the ad is gone";
    EXPECT_EQ(pressed[0].second, BUTTONSTATE::PRESS);
    EXPECT_EQ(pressed[1].second, BUTTONSTATE::RELEASE);
}

// Stands in for a menu's panel: counts the presses of its back button.
class BackProbe : public qv::Behaviour {
  public:
    int backs = 0;
    void back_pressed() { ++backs; }
    static void describe(qv::TypeBuilder<BackProbe>& t) {
        t.base<qv::Behaviour>();
        t.method("back_pressed", &BackProbe::back_pressed);
    }
};

TEST_F(KeyInputTest, UnderADialogTabChoosesOnlyItsButtonsAndEscapeGoesBack) {
    if (!qv::types().of<BackProbe>()) qv::types().addComponent<BackProbe>("BackProbe");
    auto* probe = rt.createObject("Menu")->addComponent<BackProbe>();
    qv::Transform* canvas = pauseButton->transform()->parent();
    // The dialog's dimmed backdrop covers the pause button.
    qv::GameObject* dialog = qv::test::makeImage(rt, canvas, "Dialog", {0, 0}, {1280, 720});
    int oks = 0;
    qv::GameObject* ok = qv::test::makeImage(rt, dialog->transform(), "Ok", {400, 300}, {200, 80});
    ok->addComponent<qv::Button>()->onClick.addListener([&] { ++oks; });
    qv::GameObject* back =
        qv::test::makeImage(rt, dialog->transform(), "Back", {700, 300}, {200, 80});
    qv::UiBinding binding;
    binding.target = qv::Ref<qv::GameObject>(probe->gameObject());
    binding.component = "BackProbe";
    binding.method = "back_pressed";
    back->addComponent<qv::Button>()->onClick.bindings.push_back(binding);
    rt.tick();
    // The third step comes back to Ok, which shows that the round consists of the dialog's two
    // buttons.
    for (qv::GameObject* expected : {ok, back, ok}) {
        key(SDLK_TAB, true);
        key(SDLK_TAB, false);
        EXPECT_EQ(qv::EventSystem::current()->currentSelectedGameObject(), expected)
            << "the covered pause button is passed by";
    }
    // Escape goes to the dialog's Back although Ok was the chosen button and a pause button still
    // exists underneath, so one count rises and the other two stay at 0.
    key(SDLK_ESCAPE, true);
    key(SDLK_ESCAPE, false);
    EXPECT_EQ(probe->backs, 1);
    EXPECT_EQ(pauses, 0);
    EXPECT_EQ(oks, 0);
}

TEST_F(KeyInputTest, ReturnChoosesAButtonBeforePressingOneUnlessOneFillsTheScreen) {
    auto press = [&](SDL_Keycode k) {
        key(k, true);
        key(k, false);
    };
    auto* events = qv::EventSystem::current();
    press(SDLK_RETURN);
    EXPECT_EQ(events->currentSelectedGameObject(), pauseButton) << "the only button is chosen";
    EXPECT_EQ(pauses, 0);
    // Clears the choice made by the first Return, so the next one has to choose afresh instead of
    // pressing the pause button.
    events->setSelectedGameObject(nullptr);
    // Two buttons in the middle of the screen besides the pause button, as PLAY among the main
    // menu's others (or the languages on a first start): the largest is chosen, the first of
    // equals.
    qv::Transform* canvas = pauseButton->transform()->parent();
    int middles = 0, anywheres = 0;
    // Middle and Beside each cover 200 by 100, or 20000 square units, against 3600 for the pause
    // button. The tie between them goes to Middle, which was made first.
    qv::GameObject* middle = qv::test::makeImage(rt, canvas, "Middle", {440, 310}, {200, 100});
    middle->addComponent<qv::Button>()->onClick.addListener([&] { ++middles; });
    qv::GameObject* beside = qv::test::makeImage(rt, canvas, "Beside", {640, 310}, {200, 100});
    beside->addComponent<qv::Button>();
    rt.tick();
    press(SDLK_RETURN);
    EXPECT_EQ(events->currentSelectedGameObject(), middle);
    EXPECT_EQ(middles, 0) << "chosen first, and ringed, not pressed";
    press(SDLK_RETURN);
    EXPECT_EQ(middles, 1);
    // Tap to play: one button over the whole screen takes the Return at once.
    qv::GameObject* anywhere = qv::test::makeImage(rt, canvas, "TapToPlay", {0, 0}, {1280, 720});
    anywhere->addComponent<qv::Button>()->onClick.addListener([&] { ++anywheres; });
    rt.tick();
    press(SDLK_RETURN);
    EXPECT_EQ(anywheres, 1);
    EXPECT_EQ(middles, 1) << "the chosen button lies under it now";
    EXPECT_EQ(pauses, 0);
}

// J starts out as a Punch key. Giving it to Kick takes it from Punch, which keeps just its pad
// button, and Kick's own former keys go because its list is replaced, not added to.
TEST(KeyMapTest, AKeyGivenToAnotherActionNoLongerDoesItsOldOne) {
    app::KeyMap map;
    ASSERT_TRUE(map.applyOverrides(R"({"keys": {"Kick": ["j"], "Fly": ["q", "z"]}})", "k").empty());
    EXPECT_EQ(map.actionsFor("j"), std::vector<std::string>{"Kick"});
    EXPECT_EQ(map.actionsFor("z"), std::vector<std::string>{"Fly"});
    EXPECT_EQ(map.keysFor("Punch"), (std::vector<std::string>{"pad x"}));
    EXPECT_EQ(map.keysFor("Kick"), std::vector<std::string>{"j"}) << "x and pad y given up";
}

// Names are matched whole and must be specific: a modifier needs its side, as in "left shift", and
// "pad" needs a known button after it, so "pad " with nothing following is refused.
TEST(KeyMapTest, KeyNamesAreThoseTheWindowGives) {
    for (const char* name : {"a", "1", "space", "left shift", "return", "f1", "keypad 5", "pad a",
                             "pad start", "pad dpleft"})
        EXPECT_TRUE(app::DesktopInput::isKeyName(name)) << name;
    for (const char* name : {"lshift", "enter", "shift", "pad", "pad q", "pad ", "spacebar"})
        EXPECT_FALSE(app::DesktopInput::isKeyName(name)) << name;
}

// A file is taken whole or not at all. In the case where Kick holds a number, Punch's new list is
// valid and yet Punch keeps its default keys. The number 1e400 is too large for a double and so
// counts as broken JSON, and 300 open brackets pass the nesting limit of 256.
TEST(KeyMapTest, BrokenFilesChangeNothingAndSayWhatIsWrong) {
    struct Case {
        std::string json;
        const char* problem;
    };
    for (const Case& c :
         {Case{"{", "keymap.json: not valid JSON"},
          Case{R"({"Punch": ["j"]})", "keymap.json: expected an object with a \"keys\" object"},
          Case{R"({"keys": {"Punch": "j"}})",
               "keymap.json: keys.Punch: expected a list of key names"},
          Case{R"({"keys": {"Punch": ["z"], "Kick": [3]}})",
               "keymap.json: keys.Kick: key names must be non-empty texts"},
          Case{R"({"keys": {"Punch": [1e400]}})", "keymap.json: not valid JSON: "},
          Case{std::string(300, '['), "keymap.json: not valid JSON: nested deeper than 256 levels"},
          Case{R"({"keys": {"Punhc": ["j"]}})", "keymap.json: keys.Punhc: no such action"},
          Case{R"({"keys": {"Punch": ["lshift"]}})",
               "keymap.json: keys.Punch: \"lshift\" is no key or pad button name"},
          Case{R"({"keys": {"Punch": ["pad q"]}})",
               "keymap.json: keys.Punch: \"pad q\" is no key or pad button name"}}) {
        app::KeyMap map;
        // The checker for key names is handed in by the caller, so the map can refuse "lshift" or
        // "pad q" without knowing the window's names itself.
        std::vector<std::string> problems =
            map.applyOverrides(c.json, "keymap.json", app::DesktopInput::isKeyName);
        ASSERT_EQ(problems.size(), 1u) << c.json;
        // Searching backwards from position 0 can match only at the start, so this compares a
        // prefix and leaves room for the parser's own details after it.
        EXPECT_EQ(problems[0].rfind(c.problem, 0), 0u) << problems[0];
        EXPECT_EQ(map.keysFor("Punch"), app::KeyMap().keysFor("Punch")) << c.json;
    }
}

// These are the texts a key map file has to use, since a key event is looked up by the name given
// here. Pad buttons carry the prefix "pad ", which keeps pad A apart from the A key.
TEST(KeyNamesTest, SdlKeysAndPadButtonsGetTheEngineNames) {
    EXPECT_EQ(app::DesktopInput::keyName(SDLK_a), "a");
    EXPECT_EQ(app::DesktopInput::keyName(SDLK_SPACE), "space");
    EXPECT_EQ(app::DesktopInput::keyName(SDLK_LSHIFT), "left shift");
    EXPECT_EQ(app::DesktopInput::keyName(SDLK_ESCAPE), "escape");
    EXPECT_EQ(app::DesktopInput::padButtonName(SDL_CONTROLLER_BUTTON_A), "pad a");
    EXPECT_EQ(app::DesktopInput::padButtonName(SDL_CONTROLLER_BUTTON_START), "pad start");
}

}  // namespace
