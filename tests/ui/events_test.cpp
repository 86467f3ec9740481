/*
 * Feeds touches, mouse buttons and scripted taps to a canvas and checks which widget gets which
 * callback. Raw input goes into `Input`, a frame of the runtime lets the EventSystem hit-test it
 * and call the handlers, and the tests read the outcome from the list of clicked names or from a
 * probe component that records its callbacks. A press and its release are handled on separate
 * frames even when fed together, so a whole tap needs two frames before its result can be checked.
 * Widget positions and sizes are in screen pixels, and widgets made later lie on top of earlier
 * siblings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/register.h"
#include "engine/core/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/input.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_types.h"
#include "tests/ui/ui_test_support.h"

using namespace qv;

namespace {

// Writes down the pointer callbacks it receives.
class PointerProbe : public Behaviour,
                     public IPointerDownHandler,
                     public IDragHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler {
  public:
    // `calls` and `seen` grow together in note(), so seen[i] is the event data that came with
    // calls[i].
    std::vector<std::string> calls;
    // Copies rather than pointers, since the event data changes from frame to frame and the
    // pointer is gone after its release.
    std::vector<PointerEventData> seen;
    // The answer given to readsDragRaycast(); a test sets it to false to make the probe a handler
    // that does not look at the hit while dragging.
    bool readsHit = true;
    bool readsDragRaycast() const override { return readsHit; }
    void onPointerDown(PointerEventData& d) override { note("down", d); }
    void onDrag(PointerEventData& d) override { note("drag", d); }
    void onPointerUp(PointerEventData& d) override { note("up", d); }
    void onPointerClick(PointerEventData& d) override { note("click", d); }
    static void describe(TypeBuilder<PointerProbe>& t) { t.base<Behaviour>(); }

  private:
    void note(const char* what, const PointerEventData& d) {
        calls.push_back(what);
        seen.push_back(d);
    }
};

// Each test gets a fresh runtime with one canvas and one EventSystem, so neither selection nor
// held fingers carry over from one test to the next.
class EventSystemTest : public ::testing::Test {
  protected:
    void SetUp() override {
        registerUiTypes();
        canvas = test::makeCanvas(rt);
        events = rt.createObject("EventSystem")->addComponent<EventSystem>();
    }
    // Makes an image with a Button on it that adds its name to `clicks`. The listener captures
    // `name` by value, because the parameter is a reference that may be dangling by the time the
    // click comes.
    GameObject* button(const std::string& name, Vec2 at, Vec2 size = {100, 100}) {
        GameObject* go = test::makeImage(rt, canvas->transform(), name, at, size);
        auto* b = go->addComponent<Button>();
        b->onClick.addListener([this, name] { clicks.push_back(name); });
        return go;
    }
    // Input that was fed waits for the next frame, so nothing can be expected of it before this
    // has run.
    void frames(int n = 1) { rt.run(n); }

    Runtime rt;
    // Initialised from `rt`, so it must stay declared after it: members are built in the order of
    // declaration.
    Input& input = Input::of(rt);
    Canvas* canvas = nullptr;
    EventSystem* events = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(EventSystemTest, ATapHitsTheTopmostWidgetThatCatchesTouches) {
    GameObject* below = button("below", {100, 100});
    GameObject* above = button("above", {120, 120});  // later sibling: drawn on top
    // (150, 150) lies in both buttons, "below" spanning 100 to 200 and "above" 120 to 220. The
    // press is handled in the first of the two frames and the release in the second.
    input.touchDown(0, {150, 150});
    input.touchUp(0, {150, 150});
    frames(2);
    EXPECT_EQ(clicks, std::vector<std::string>{"above"});

    // A graphic that does not catch touches lets them through.
    above->getComponent<Image>()->raycastTarget = false;
    clicks.clear();
    EXPECT_TRUE(events->tap(*above));  // its centre (170, 170) lies on "below" too
    frames(2);
    EXPECT_EQ(clicks, std::vector<std::string>{"below"});

    // So does a graphic under a canvas group that does not block raycasts.
    above->getComponent<Image>()->raycastTarget = true;
    // `raycastTarget` was switched on again just before, so it is the group alone that lets the
    // touch through here.
    above->addComponent<CanvasGroup>()->blocksRaycasts = false;
    clicks.clear();
    events->tap(*above);
    frames(2);
    EXPECT_EQ(clicks, std::vector<std::string>{"below"});
    // The group still stands at this point, so the direct query passes through "above" just as the
    // tap did. (50, 50) is outside both buttons and gives null.
    EXPECT_EQ(events->raycast({150, 150}), below);
    EXPECT_EQ(events->raycast({50, 50}), nullptr);
}

TEST_F(EventSystemTest, ACoveredWidgetIsNotHitByATapAtItsCentre) {
    GameObject* covered = button("covered", {100, 100});
    GameObject* panel = test::makeImage(rt, canvas->transform(), "panel", {0, 0}, {400, 400});
    // The tap is a touch at the widget's centre, (150, 150), not a direct call to its handlers.
    // The panel spans 0 to 400 and was made later, so it takes the touch.
    events->tap(*covered);
    frames(2);
    EXPECT_TRUE(clicks.empty());

    panel->setActive(false);
    events->tap(*covered);
    frames(2);
    EXPECT_EQ(clicks, std::vector<std::string>{"covered"});
    EXPECT_FALSE(events->tap(*panel));  // inactive: no tap at all
}

TEST_F(EventSystemTest, TextsCatchTouchesAndDisabledGraphicsDoNot) {
    GameObject* b = button("button", {100, 100});
    GameObject* label = test::makeElement(rt, b->transform(), "label", {0, 0}, {100, 100});
    Text* text = label->addComponent<Text>();
    // The label catches the touch; the click goes up to the button on its parent.
    EXPECT_EQ(events->raycast({150, 150}), label);
    events->tap(*label);
    frames(2);
    EXPECT_EQ(clicks, std::vector<std::string>{"button"});

    // Both graphics have to go: with just the text disabled, the button's image would still catch
    // the point. The Button component stays enabled, but it has no hit area without a graphic.
    text->setEnabled(false);
    b->getComponent<Image>()->setEnabled(false);
    EXPECT_EQ(events->raycast({150, 150}), nullptr);
}

// A handler that does not read the hit during its drag keeps the press's hit until the release.
TEST_F(EventSystemTest, DragsGoToTheWidgetThatTookThePress) {
    // Both rounds use the same finger and the same places, so each must release its finger and
    // destroy its widgets before the next one starts.
    for (bool readsHit : {true, false}) {
        SCOPED_TRACE(readsHit);
        GameObject* stick = test::makeImage(rt, canvas->transform(), "stick", {0, 0}, {200, 200});
        auto* probe = stick->addComponent<PointerProbe>();
        probe->readsHit = readsHit;
        GameObject* other = test::makeImage(rt, canvas->transform(), "other", {600, 0}, {200, 200});
        auto* otherProbe = other->addComponent<PointerProbe>();

        input.touchDown(4, {100, 100});
        frames();
        EXPECT_EQ(probe->calls, std::vector<std::string>{"down"});
        input.touchMove(4, {104, 100});  // under the drag threshold
        frames();
        EXPECT_EQ(probe->calls.size(), 1u);
        // The drag begins here, 600 pixels from the press. From now on the finger is over "other",
        // yet the calls keep going to the probe that took the press.
        input.touchMove(4, {700, 100});  // over the other widget now
        frames();
        input.touchMove(4, {710, 120});
        frames();
        input.touchUp(4, {710, 120});
        frames();

        // There is no "click" at the end because the finger lifts over another widget. The 4 pixel
        // move left no trace either.
        EXPECT_EQ(probe->calls, (std::vector<std::string>{"down", "drag", "drag", "up"}));
        EXPECT_TRUE(otherProbe->calls.empty());
        // Index 2 is the second drag, after "down" and the first drag. Its delta is counted from
        // the previous frame, (710 - 700, 120 - 100) = (10, 20), while pressPosition stays where
        // the finger went down.
        const PointerEventData& second = probe->seen[2];
        EXPECT_EQ(second.pointerId, 4);
        EXPECT_EQ(second.position, Vec2(710, 120));
        EXPECT_EQ(second.delta, Vec2(10, 20));
        EXPECT_EQ(second.pressPosition, Vec2(100, 100));
        EXPECT_EQ(second.pointerPress.get(), stick);
        EXPECT_EQ(second.pointerDrag.get(), stick);
        // A handler that reads the hit sees the widget now under the finger. For one that does
        // not, the value is still the one found at the press.
        EXPECT_EQ(second.pointerCurrentRaycast.get(), readsHit ? other : stick);
        EXPECT_EQ(probe->seen[3].pointerCurrentRaycast.get(), other) << "the release hit-tests";
        // A pointer exists from its press to its release; afterwards the lookup gives null.
        EXPECT_EQ(events->pointer(4), nullptr);
        // Destroyed at once instead of at a later point of the frame, so that the next round's
        // widgets do not share their places with these.
        rt.destroyImmediate(stick);
        rt.destroyImmediate(other);
    }
}

TEST_F(EventSystemTest, APressOnNothingCanBeHandedToAWidgetButOneThatHitAWidgetCannot) {
    GameObject* stick = test::makeImage(rt, canvas->transform(), "stick", {0, 0}, {200, 200});
    auto* probe = stick->addComponent<PointerProbe>();
    GameObject* panel = test::makeImage(rt, canvas->transform(), "panel", {600, 0}, {200, 200});
    // (400, 400) is outside both images: "stick" ends at 200 and "panel" starts at x = 600.
    input.touchDown(1, {400, 400});  // on nothing
    input.touchDown(2, {700, 100});  // on a panel without handlers
    frames();
    // Being hit is enough to own a finger, even though the panel has no handler that could use it.
    EXPECT_FALSE(events->handOver(2, *stick)) << "the panel under it took that finger";
    EXPECT_FALSE(events->handOver(3, *stick)) << "no such finger";
    // Handing over makes the stick the pressed widget and sends it the "down" that the real press
    // could not deliver. The finger has an owner after that, which is why a second call is
    // refused.
    ASSERT_TRUE(events->handOver(1, *stick));
    EXPECT_FALSE(events->handOver(1, *panel)) << "handed over once";
    input.touchMove(1, {450, 400});
    frames();
    input.touchUp(1, {450, 400});
    input.touchUp(2, {700, 100});
    frames();
    // The finger lifts at (450, 400), outside the stick, so no "click" follows. The second finger
    // on the panel adds nothing to this probe.
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"down", "drag", "up"}));
    EXPECT_EQ(probe->seen[1].delta, Vec2(50, 0));
}

TEST_F(EventSystemTest, ScriptedDragMovesOnTheNextFrameAndLiftsThere) {
    GameObject* stick = test::makeImage(rt, canvas->transform(), "stick", {0, 0}, {200, 200});
    auto* probe = stick->addComponent<PointerProbe>();
    // The drag starts at the widget's centre, (100, 100), and the target is a screen position, not
    // an offset.
    ASSERT_TRUE(events->drag(*stick, {300, 100}));
    frames();
    EXPECT_EQ(probe->calls, std::vector<std::string>{"down"});
    EXPECT_EQ(probe->seen[0].position, Vec2(100, 100));
    frames();
    // Movement and release share the second frame, and the drag is still delivered before the
    // "up", so a handler gets the final position first.
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"down", "drag", "up"}));
    EXPECT_EQ(probe->seen[1].position, Vec2(300, 100));
}

TEST_F(EventSystemTest, HandlersAreFoundOnTheHitObjectOrItsParents) {
    // The parent has no graphic and so cannot be hit itself. The tap lands on the child at (35,
    // 35) and the search for a handler climbs from there.
    GameObject* parent = test::makeElement(rt, canvas->transform(), "parent", {0, 0}, {300, 300});
    auto* probe = parent->addComponent<PointerProbe>();
    GameObject* child = test::makeImage(rt, parent->transform(), "child", {10, 10}, {50, 50});
    events->tap(*child);
    frames(2);
    // The order matters to handlers: the release is reported first, then the click.
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"down", "up", "click"}));
    // The raycast result names the object that was hit, not the parent whose handler is called.
    EXPECT_EQ(probe->seen[0].pointerCurrentRaycast.get(), child);

    // Only active, enabled components receive anything.
    probe->setEnabled(false);
    events->tap(*child);
    frames(2);
    // The three calls of the first tap are still there and the second tap added none.
    EXPECT_EQ(probe->calls.size(), 3u);
}

TEST_F(EventSystemTest, AClickNeedsTheReleaseOverTheObjectThatTookThePress) {
    GameObject* a = button("a", {0, 0});
    button("b", {300, 0});
    input.touchDown(0, {50, 50});
    frames();
    EXPECT_TRUE(a->getComponent<Button>()->isPressed());
    // "a" ends at x = 100 and "b" starts at 300, so the finger leaves one button and lifts over
    // the other. "a" gets no click because the release is elsewhere, "b" gets none because it was
    // not pressed.
    input.touchMove(0, {350, 50});
    input.touchUp(0, {350, 50});
    frames(2);
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(a->getComponent<Button>()->isPressed());  // the release still reached it
}

TEST_F(EventSystemTest, TwoFingersPressTwoButtonsAtOnce) {
    GameObject* punch = button("punch", {0, 0});
    GameObject* kick = button("kick", {300, 0});
    input.touchDown(0, {50, 50});
    input.touchDown(1, {350, 50});
    frames();
    EXPECT_TRUE(punch->getComponent<Button>()->isPressed());
    EXPECT_TRUE(kick->getComponent<Button>()->isPressed());
    ASSERT_NE(events->pointer(0), nullptr);
    // Press state is kept per finger id, so each finger has its own pressed object.
    EXPECT_EQ(events->pointer(0)->pointerPress.get(), punch);
    EXPECT_EQ(events->pointer(1)->pointerPress.get(), kick);

    input.touchUp(0, {50, 50});
    frames();
    // Lifting the first finger clicks its own button at once and leaves the other one pressed.
    EXPECT_EQ(clicks, std::vector<std::string>{"punch"});
    EXPECT_FALSE(punch->getComponent<Button>()->isPressed());
    EXPECT_TRUE(kick->getComponent<Button>()->isPressed());

    input.touchUp(1, {350, 50});
    frames();
    EXPECT_EQ(clicks, (std::vector<std::string>{"punch", "kick"}));
}

// Pressing a button that hides a cover: a second finger in the same frame reaches what was
// under the cover, and a finger held still on a widget that something then covers lifts
// over the cover, not over the widget.
class HideOnPress : public Behaviour, public IPointerDownHandler {
  public:
    Ref<GameObject> hide;
    // Takes effect in the middle of the frame's event handling, before the next finger is
    // hit-tested.
    void onPointerDown(PointerEventData&) override { hide->setActive(false); }
    static void describe(TypeBuilder<HideOnPress>& t) { t.base<Behaviour>(); }
};

TEST_F(EventSystemTest, EveryHitTestSeesTheUiAsTheHandlersLeftIt) {
    // Both buttons fill the same rectangle; "cover" is made later and therefore lies on top until
    // it is hidden.
    button("under", {300, 0});
    GameObject* cover = button("cover", {300, 0});
    GameObject* opener = test::makeImage(rt, canvas->transform(), "opener", {0, 0}, {100, 100});
    opener->addComponent<HideOnPress>()->hide = cover;
    // The order of these two calls is essential. Finger 0 is handled first and its press hides the
    // cover, so finger 1 finds "under". A hit test result stored before the handlers ran would
    // still name the cover.
    input.touchDown(0, {50, 50});
    input.touchDown(1, {350, 50});
    frames();
    ASSERT_NE(events->pointer(1), nullptr);
    GameObject* pressed = events->pointer(1)->pointerPress.get();
    ASSERT_NE(pressed, nullptr) << "the second finger pressed nothing";
    EXPECT_EQ(pressed->name, "under");
    input.touchUp(1, {350, 50});
    frames();
    EXPECT_EQ(clicks, std::vector<std::string>{"under"});

    // Held still over "under" while the cover comes back: the release lands on the cover.
    input.touchDown(2, {350, 50});
    frames();
    // The finger does not move while the cover returns, so no movement prompts a new hit test. The
    // release has to do its own to notice the change.
    cover->setActive(true);
    frames(3);
    input.touchUp(2, {350, 50});
    frames();
    // The one entry is the click of finger 1 from before; finger 2 added none for either button.
    EXPECT_EQ(clicks, std::vector<std::string>{"under"}) << "no click through the cover";
    input.touchUp(0, {50, 50});
    frames();
}

TEST_F(EventSystemTest, TheMouseIsOnePointerToo) {
    button("a", {0, 0});
    // The mouse button event carries no position, so the move has to be fed first for the press to
    // land on the button.
    input.mouseMove({20, 30});
    input.mouseButton(0, true);
    frames();
    // The left button has a pointer id of its own, and its pointer lives from press to release
    // like a finger's.
    ASSERT_NE(events->pointer(PointerEventData::kMouseLeft), nullptr);
    input.mouseButton(0, false);
    frames();
    EXPECT_EQ(clicks, std::vector<std::string>{"a"});
    // Other buttons do not press widgets.
    input.mouseButton(1, true);
    input.mouseButton(1, false);
    frames(2);
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(EventSystemTest, AClickSelectsTheButtonAndAPressElsewhereClearsTheSelection) {
    GameObject* a = button("a", {0, 0});
    GameObject* b = button("b", {300, 0});
    GameObject* backdrop = test::makeImage(rt, canvas->transform(), "backdrop", {600, 0}, {99, 99});
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
    events->tap(*a);
    frames(2);
    EXPECT_EQ(events->currentSelectedGameObject(), a);
    events->tap(*b);
    frames(2);
    EXPECT_EQ(events->currentSelectedGameObject(), b);
    // The backdrop is an image without a Button, so pressing it selects nothing and drops the old
    // selection.
    events->tap(*backdrop);
    frames(2);
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr);

    events->setSelectedGameObject(a);
    EXPECT_EQ(EventSystem::current(), events);
    EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), a);
    // The selection must not outlive its object: after the frame that destroys the button, the
    // query gives null, not a dangling pointer.
    rt.destroy(a);
    frames();
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
}

TEST_F(EventSystemTest, ANonInteractableButtonNeitherClicksNorIsSelected) {
    GameObject* a = button("a", {0, 0});
    a->getComponent<Button>()->interactable = false;
    events->tap(*a);
    frames(2);
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr);

    // A canvas group above that is not interactable has the same effect.
    a->getComponent<Button>()->interactable = true;
    // The group sits on the canvas object, an ancestor of the button, so this checks that the
    // state is taken from parents as well. The button's own flag is on again.
    canvas->gameObject()->addComponent<CanvasGroup>()->interactable = false;
    events->tap(*a);
    frames(2);
    EXPECT_TRUE(clicks.empty());
    // A disabled group no longer counts, so the same tap now clicks although the group's
    // `interactable` is still false.
    canvas->gameObject()->getComponent<CanvasGroup>()->setEnabled(false);
    events->tap(*a);
    frames(2);
    EXPECT_EQ(clicks, std::vector<std::string>{"a"});
}

TEST_F(EventSystemTest, WithoutAnEnabledEventSystemTheUiGetsNoPointers) {
    button("a", {0, 0});
    // current() skips disabled systems, and with no other one in the scene it gives null. Touches
    // are still accepted by `Input`, but nobody passes them on to widgets.
    events->setEnabled(false);
    EXPECT_EQ(EventSystem::current(), nullptr);
    input.touchDown(0, {50, 50});
    input.touchUp(0, {50, 50});
    frames(2);
    EXPECT_TRUE(clicks.empty());
}

}  // namespace
