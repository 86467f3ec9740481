// The UI's headless script steps: "tap" and "drag" on named widgets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/script_steps.h"
#include "engine/core/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_types.h"
#include "tests/ui/ui_test_support.h"

using namespace qv;

namespace {

class UiScriptStepsTest : public ::testing::Test {
  protected:
    // The asserts are fatal, and GoogleTest skips the test body after a fatal failure in SetUp(),
    // so the tests can use both step pointers without checking them.
    void SetUp() override {
        registerUiTypes();
        tap = ScriptSteps::find("tap");
        drag = ScriptSteps::find("drag");
        ASSERT_NE(tap, nullptr);
        ASSERT_NE(drag, nullptr);
        canvas = test::makeCanvas(rt);
        events = rt.createObject("EventSystem")->addComponent<EventSystem>();
        GameObject* ok = test::makeImage(rt, canvas->transform(), "Ok", {0, 0}, {100, 100});
        ok->addComponent<Button>()->onClick.addListener([this] { ++clicks; });
    }
    Runtime rt;
    const ScriptStepKind* tap = nullptr;
    const ScriptStepKind* drag = nullptr;
    Canvas* canvas = nullptr;
    EventSystem* events = nullptr;
    int clicks = 0;
};

// check() looks at the value alone, without a runtime, and answers with an empty string when it is
// acceptable. Whether the named object exists is found out by run().
TEST_F(UiScriptStepsTest, BadValuesAreRefusedBeforeTheRun) {
    EXPECT_EQ(tap->check("Canvas/Ok"), "");
    EXPECT_EQ(drag->check(Json::parse(R"({"path": "Canvas/Ok", "to": [10, 20.5]})")), "");
    const char* badTaps[] = {R"(3)", R"("")", R"(["Canvas/Ok"])"};
    for (const char* t : badTaps)
        EXPECT_EQ(tap->check(Json::parse(t)), "expected the path of a UI object") << t;
    // In order: not an object, no target point, one coordinate short, a coordinate given as a
    // string, an empty path, and a key that is not known.
    const char* badDrags[] = {
        R"("Canvas/Ok")",
        R"({"path": "Canvas/Ok"})",
        R"({"path": "Canvas/Ok", "to": [1]})",
        R"({"path": "Canvas/Ok", "to": [1, "2"]})",
        R"({"path": "", "to": [1, 2]})",
        R"({"path": "Canvas/Ok", "to": [1, 2], "speed": 3})",
    };
    for (const char* d : badDrags)
        EXPECT_NE(drag->check(Json::parse(d)).find("expected {\"path\": PATH, \"to\": [x, y]}"),
                  std::string::npos)
            << d;
}

TEST_F(UiScriptStepsTest, ATapClicksTheNamedWidget) {
    EXPECT_EQ(tap->run(rt, "Canvas/Ok"), "");
    // run() reports whether the step could start; the click is counted after the runtime has gone
    // on.
    rt.run(2);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(tap->run(rt, "Canvas/Cancel"), "\"Canvas\" has no child \"Cancel\"");
    EXPECT_EQ(tap->run(rt, "EventSystem"),
              "\"EventSystem\" is not an active UI object (it has no RectTransform)");
    // With the event system switched off the step must fail with a message, and the count must
    // stay at 1 afterwards.
    events->setEnabled(false);
    EXPECT_EQ(tap->run(rt, "Canvas/Ok"), "no EventSystem in the scene to route the finger");
    rt.run(2);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiScriptStepsTest, ADragMovesAWidgetToTheScreenPoint) {
    GameObject* go = test::makeImage(rt, canvas->transform(), "Volume", {200, 0}, {200, 20});
    GameObject* handle = test::makeElement(rt, go->transform(), "Handle", {0, 0}, {0, 0});
    auto* slider = go->addComponent<Slider>();
    slider->handleRect = handle->getComponent<RectTransform>();
    // Half way puts the handle at x = 300, the centre of the slider, which is where the drag
    // presses.
    slider->setValue(0.5f);
    // Pressed at the slider's centre, dragged to a quarter of its length.
    EXPECT_EQ(drag->run(rt, Json::parse(R"({"path": "Canvas/Volume", "to": [250, 10]})")), "");
    rt.run(2);
    // The slider runs from x = 200 to 400, so the drag's end at 250 gives (250 - 200) / 200 =
    // 0.25.
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    EXPECT_EQ(events->pointer(0), nullptr) << "the finger is lifted again";
}

}  // namespace
