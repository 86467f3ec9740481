// Buttons, sliders and scroll bars: their bindings, values and the rectangles they move.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/register.h"
#include "engine/core/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/input.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_types.h"
#include "tests/test_support.h"
#include "tests/ui/ui_test_support.h"

using namespace qv;
using qvtest::LogCapture;

namespace {

// Writes down what the UI asked of it.
class Panel : public Behaviour {
  public:
    std::vector<std::string> calls;
    std::vector<float> values;
    void Open() { calls.push_back("open"); }
    void ShowLevel(int n) { calls.push_back("level " + std::to_string(n)); }
    void Say(std::string s) { calls.push_back("say " + s); }
    // A null image is written down as "pick none" instead of being dereferenced.
    void Pick(Image* image) { calls.push_back(image ? "pick " + image->name() : "pick none"); }
    void SetVolume(float v) { values.push_back(v); }
    // Notes one line before the wait and one after it, so the second appears only if something
    // resumes the routine on a later frame.
    Routine FadeIn(int steps) {
        calls.push_back("fade " + std::to_string(steps));
        co_await nextFrame();
        calls.push_back("faded");
    }
    static void describe(TypeBuilder<Panel>& t) {
        t.base<Behaviour>();
        t.method("Open", &Panel::Open)
            .method("ShowLevel", &Panel::ShowLevel)
            .method("Say", &Panel::Say)
            .method("Pick", &Panel::Pick)
            .method("SetVolume", &Panel::SetVolume)
            .method("FadeIn", &Panel::FadeIn);
    }
};

// Fills in what the bindings here have in common. The argument kind says which value is passed; a
// caller that picks Int, String or Object sets the matching field afterwards. The target may be
// null, which one test uses on purpose.
UiBinding binding(GameObject* target, const char* method, BindingArgument argument) {
    UiBinding b;
    b.target = target;
    b.component = "Panel";
    b.method = method;
    b.argument = argument;
    return b;
}

class WidgetsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        registerUiTypes();
        // Bindings name their component as a string, so Panel has to be registered under the same
        // name that binding() writes.
        types().addComponent<Panel>("Panel");
        canvas = test::makeCanvas(rt);
        events = rt.createObject("EventSystem")->addComponent<EventSystem>();
        panel = rt.createObject("Panel")->addComponent<Panel>();
    }
    // A horizontal bar of 200 x 20 at (100, 100) with a handle area that fills it.
    GameObject* bar(const std::string& name, RectTransform*& handle) {
        // The handle area's anchors are opened to the full bar, while the handle starts with equal
        // anchors and no size. Its extent then comes entirely from the anchors that a slider or
        // scroll bar gives it. The handle is handed back through the reference parameter.
        GameObject* go = test::makeImage(rt, canvas->transform(), name, {100, 100}, {200, 20});
        GameObject* area = test::makeElement(rt, go->transform(), "Handle Area", {0, 0}, {0, 0});
        area->getComponent<RectTransform>()->anchorMax = {1, 1};
        handle = test::makeElement(rt, area->transform(), "Handle", {0, 0}, {0, 0})
                     ->getComponent<RectTransform>();
        return go;
    }
    // Each touch change gets a tick of its own, so the press, the move and the release are handled
    // one after the other.
    void drag(int finger, Vec2 from, Vec2 to) {
        input.touchDown(finger, from);
        rt.tick();
        input.touchMove(finger, to);
        rt.tick();
        input.touchUp(finger, to);
        rt.tick();
    }

    Runtime rt;
    // Bound to the runtime above, so it has to stay declared after it.
    Input& input = Input::of(rt);
    Canvas* canvas = nullptr;
    EventSystem* events = nullptr;
    Panel* panel = nullptr;
};

TEST_F(WidgetsTest, AButtonsBindingsCallTheirMethodsWithTheirArguments) {
    GameObject* icon = test::makeImage(rt, canvas->transform(), "Icon", {500, 500}, {10, 10});
    GameObject* go = test::makeImage(rt, canvas->transform(), "Play", {0, 0}, {100, 50});
    auto* button = go->addComponent<Button>();
    UiBinding level = binding(panel->gameObject(), "ShowLevel", BindingArgument::Int);
    level.intArgument = 3;
    UiBinding say = binding(panel->gameObject(), "Say", BindingArgument::String);
    say.stringArgument = "go";
    UiBinding pick = binding(panel->gameObject(), "Pick", BindingArgument::Object);
    pick.objectArgument = icon;
    // The target of the argument is a game object, but Pick takes an Image, so the binding also
    // names the component to pass.
    pick.objectComponent = "Image";
    UiBinding fade = binding(panel->gameObject(), "FadeIn", BindingArgument::Int);
    fade.intArgument = 2;
    button->onClick.bindings = {
        level, say, binding(panel->gameObject(), "Open", BindingArgument::None), pick, fade};
    button->onClick.addListener([this] { panel->calls.push_back("listener"); });

    panel->setEnabled(false);  // a binding reaches a switched-off component too
    events->tap(*go);
    rt.run(3);
    // Bindings in order, then code listeners; the routine method ran as a routine, so it
    // went on after its wait.
    EXPECT_EQ(panel->calls, (std::vector<std::string>{"level 3", "say go", "open", "pick Icon",
                                                      "fade 2", "listener", "faded"}));
}

TEST_F(WidgetsTest, ABindingThatCannotBeCalledIsALoggedErrorNamingIt) {
    struct Case {
        UiBinding binding;
        const char* error;
    } cases[] = {
        {binding(panel->gameObject(), "Close", BindingArgument::None),
         "UI binding Panel.Close on 'Panel': Panel has no method \"Close\""},
        {binding(panel->gameObject(), "ShowLevel", BindingArgument::None),
         "UI binding Panel.ShowLevel on 'Panel': \"ShowLevel\" takes an argument but the binding "
         "passes none"},
        {binding(panel->gameObject(), "Open", BindingArgument::Int),
         "\"Open\" takes no argument but the binding passes one"},
        {binding(nullptr, "Open", BindingArgument::None),
         "UI binding Panel.Open (no target): the target object is missing"},
        {binding(canvas->gameObject(), "Open", BindingArgument::None), "'Canvas' has no Panel"},
    };
    for (auto& c : cases) {
        // The capture and the event are new for each case, so exactly one line must come from this
        // one invoke().
        LogCapture log;
        UiEvent event;
        event.bindings = {c.binding};
        event.invoke();
        ASSERT_EQ(log.lines.size(), 1u) << c.error;
        EXPECT_NE(log.lines[0].find(c.error), std::string::npos) << log.lines[0];
    }
    // A binding that fails its checks must not reach the panel in some other way, such as by
    // calling ShowLevel with a made-up number.
    EXPECT_TRUE(panel->calls.empty());
}

TEST_F(WidgetsTest, ASliderBindingReceivesTheClampedValue) {
    RectTransform* handle = nullptr;
    auto* slider = bar("Volume", handle)->addComponent<Slider>();
    slider->handleRect = handle;
    slider->maxValue = 10;
    slider->onValueChanged.bindings = {
        binding(panel->gameObject(), "SetVolume", BindingArgument::EventValue)};

    // 25 is clamped to the maximum of 10 and -3 to the minimum of 0. The repeated 25 clamps to the
    // value already held, and the silent 5 moves the handle without a call, so just 10 and 0 are
    // recorded.
    slider->setValue(25);
    slider->setValue(25);  // no change, no call
    slider->setValue(-3);
    slider->setValueWithoutNotify(5);
    EXPECT_EQ(panel->values, (std::vector<float>{10, 0}));
    EXPECT_FLOAT_EQ(slider->value(), 5);
    EXPECT_FLOAT_EQ(handle->anchorMin.x, 0.5f) << "the handle sits at the value";
    EXPECT_FLOAT_EQ(handle->anchorMax.x, 0.5f);

    // A press at a quarter of the bar, then a drag far past its end.
    panel->values.clear();
    // The bar starts at x = 100 and is 200 wide, so the press gives (150 - 100) / 200 * 10 = 2.5.
    // The move to 900 is clamped to 10, and the release adds no call.
    drag(0, {150, 110}, {900, 110});
    EXPECT_EQ(panel->values, (std::vector<float>{2.5f, 10}));
    EXPECT_EQ(events->currentSelectedGameObject(), slider->gameObject());

    slider->wholeNumbers = true;
    panel->values.clear();
    // Rounds to the nearest whole number rather than cutting off, so 3.6 is reported as 4.
    slider->setValue(3.6f);
    EXPECT_EQ(panel->values, (std::vector<float>{4}));
}

TEST_F(WidgetsTest, ASlidersFillFollowsTheValue) {
    RectTransform* handle = nullptr;
    GameObject* go = bar("Health", handle);
    auto* slider = go->addComponent<Slider>();
    RectTransform* fill = handle;  // the bar's one inner rectangle serves as the fill
    slider->fillRect = fill;
    slider->setValue(0.3f);
    EXPECT_FLOAT_EQ(fill->anchorMin.x, 0);
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.3f) << "a plain fill grows from the start";
    EXPECT_FLOAT_EQ(fill->anchorMax.y, 1);

    auto* image = fill->gameObject()->addComponent<Image>();
    // The image is added and its type set before the next setValue(), which is the call that has
    // to notice it.
    image->type = ImageType::Filled;
    slider->direction = UiDirection::RightToLeft;
    slider->setValue(0.8f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.8f) << "a filled image's amount follows instead";
    // The rectangle goes back to the full width, undoing the 0.3 from before. Otherwise the image
    // would be cut twice, once by its rectangle and once by its amount.
    EXPECT_FLOAT_EQ(fill->anchorMin.x, 0);
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 1);
}

TEST_F(WidgetsTest, AScrollbarSnapsToItsStepsAndItsHandleFollowsThePointer) {
    RectTransform* handle = nullptr;
    // The local variable hides the fixture's bar() even inside its own initialiser, hence the
    // explicit this.
    auto* bar = this->bar("Scroll", handle)->addComponent<Scrollbar>();
    bar->handleRect = handle;
    bar->onValueChanged.bindings = {
        binding(panel->gameObject(), "SetVolume", BindingArgument::EventValue)};
    bar->setSize(0.25f);
    bar->setValue(0.5f);
    // A handle of size 0.25 leaves 0.75 of the bar to travel, so it starts at 0.5 * 0.75 = 0.375
    // and ends 0.25 further on.
    EXPECT_FLOAT_EQ(handle->anchorMin.x, 0.375f);
    EXPECT_FLOAT_EQ(handle->anchorMax.x, 0.625f);

    // Five steps put the stops at 0, 0.25, 0.5, 0.75 and 1. 0.3 snaps to 0.25, and 7 is clamped to
    // 1.
    bar->numberOfSteps = 5;
    bar->setValue(0.3f);
    bar->setValue(7);
    EXPECT_EQ(panel->values, (std::vector<float>{0.5f, 0.25f, 1}));
    // The size is limited to 1, the whole bar. It then goes back to 0.2 so that the handle has
    // room to move again.
    bar->setSize(3);
    EXPECT_FLOAT_EQ(bar->size(), 1);
    bar->setSize(0.2f);

    // The handle's centre follows the pointer: at 60 % of the bar the value is
    // (0.6 - 0.1) / 0.8.
    bar->numberOfSteps = 0;
    panel->values.clear();
    // The press at x = 200 makes no call of its own; the single call comes with the move to 220,
    // which is (220 - 100) / 200 = 60 % of the bar. The handle then starts at 0.625 * 0.8 = 0.5.
    drag(0, {200, 110}, {220, 110});
    ASSERT_EQ(panel->values.size(), 1u);
    EXPECT_NEAR(panel->values[0], 0.625f, 1e-5f);
    EXPECT_NEAR(handle->anchorMin.x, 0.5f, 1e-5f);
    EXPECT_NEAR(handle->anchorMax.x, 0.7f, 1e-5f);
}

TEST_F(WidgetsTest, AnImagesFillAmountStaysWithinZeroAndOne) {
    auto* image =
        test::makeImage(rt, canvas->transform(), "Meter", {0, 0}, {10, 10})->getComponent<Image>();
    // An image that has not been told otherwise is completely filled.
    EXPECT_FLOAT_EQ(image->fillAmount(), 1);
    image->setFillAmount(1.5f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1);
    image->setFillAmount(-0.5f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0);
    // Whatever was stored (content, a dump edited by hand) reads within the limits too.
    const TypeInfo* type = types().of<Image>();
    *static_cast<float*>(type->field("fillAmount")->access(type->self(image))) = 4;
    // The write through the type information went past setFillAmount(), so the limit has to be
    // applied when the value is read.
    EXPECT_FLOAT_EQ(image->fillAmount(), 1);
}

}  // namespace
