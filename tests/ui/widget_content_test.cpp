// Widgets read from a scene file: enums by name, and bindings resolved by reflection.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/content/assets.h"
#include "engine/content/content_checker.h"
#include "engine/content/content_types.h"
#include "engine/content/scene_manager.h"
#include "engine/core/register.h"
#include "engine/core/runtime.h"
#include "engine/math/rect.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_types.h"
#include "tests/test_support.h"

using namespace qv;

namespace {

// A component of the test's own, there to be the target of a button binding in the scene file. The
// binding finds ShowLevel by the name registered in describe(), so that string has to agree with
// the content.
class LevelPanel : public Behaviour {
  public:
    int level = 0;
    void ShowLevel(int n) { level = n; }
    static void describe(TypeBuilder<LevelPanel>& t) {
        t.base<Behaviour>();
        t.method("ShowLevel", &LevelPanel::ShowLevel);
    }
};

TEST(WidgetContentTest, ImagesTextsAndButtonBindingsFromASceneFile) {
    registerContentTypes();
    registerUiTypes();
    // The scene refers to component types by name, so LevelPanel has to be registered before the
    // scene is loaded.
    types().addComponent<LevelPanel>("LevelPanel");
    Runtime rt;
    Assets::of(rt).setContentDir(qvtest::sourcePath("tests/ui/fixtures"));
    ASSERT_TRUE(SceneManager::of(rt).load("Widgets"));
    // A load can succeed and still leave errors in the report. Each one becomes a failure of its
    // own, so a broken fixture shows all its problems in one run.
    for (auto& e : Assets::of(rt).report().errors)
        ADD_FAILURE() << e.describe();

    auto* meter = rt.find("Canvas/Meter")->getComponent<Image>();
    EXPECT_EQ(meter->sprite.name, "Ring");
    EXPECT_EQ(meter->type, ImageType::Filled);
    EXPECT_EQ(meter->fillMethod, FillMethod::Radial90);
    EXPECT_EQ(meter->fillOrigin, 2);
    EXPECT_FALSE(meter->fillClockwise);
    EXPECT_FLOAT_EQ(meter->fillAmount(), 0.25f);
    EXPECT_TRUE(meter->preserveAspect);
    EXPECT_FALSE(meter->raycastTarget);
    // The expected alpha is a byte out of 255, compared as a float because 128 / 255 has no exact
    // value.
    EXPECT_FLOAT_EQ(meter->color.a, 128 / 255.0f);

    auto* title = rt.find("Canvas/Title")->getComponent<Text>();
    EXPECT_EQ(title->text, "Choose a level");
    EXPECT_EQ(title->font.name, "Title");
    EXPECT_EQ(title->fontSize, 32);
    EXPECT_EQ(title->alignment, TextAnchor::MiddleCenter);
    EXPECT_FLOAT_EQ(title->color.b, 0);
    // The canvas is 640 x 360 units on the 1280 x 720 screen: two pixels a unit.
    EXPECT_EQ(rt.find("Canvas/Title")->getComponent<RectTransform>()->screenRect(),
              (Rect{0, 640, 1280, 80}));

    GameObject* play = rt.find("Canvas/Play");
    // The tap goes through the event system like a finger would, so this covers the whole path
    // from touch to button to the bound method. The argument 3 comes from the scene file, and the
    // level starts at 0, so a call that is missed cannot pass.
    ASSERT_TRUE(EventSystem::current()->tap(*play));
    rt.run(2);
    EXPECT_EQ(rt.find("Panel")->getComponent<LevelPanel>()->level, 3);
}

// Writes one small content folder per case.
class NameListTest : public ::testing::Test {
  protected:
    // The folders come first because write() opens files without creating their parents. The one
    // scene uses the sprite "coin", which is the name the tests then list or leave out.
    void SetUp() override {
        registerContentTypes();
        registerUiTypes();
        std::filesystem::create_directories(dir / "scenes");
        std::filesystem::create_directories(dir / "ui");
        write("scenes/Menu.json", R"({"objects": [{"name": "Icon", "components": [
            {"type": "RectTransform"}, {"type": "Image", "fields": {"sprite": "coin"}}]}]})");
    }
    void write(const std::string& file, const std::string& text) {
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before the checker reads it. Writing to the same name again replaces the old
        // content.
        std::ofstream(dir / file) << text;
    }
    // Runs the checker anew on each call, so a test can change a file and ask again.
    std::vector<std::string> problems() {
        std::vector<std::string> out;
        for (auto& e : checkContent(dir).errors)
            out.push_back(e.describe());
        return out;
    }
    const qvtest::TempFolder scratch{"qv-name-lists"};
    // Initialised from scratch, so it has to stay declared after it.
    const std::filesystem::path dir = scratch.path();
};

TEST_F(NameListTest, ASpriteMustBeListed) {
    write("ui/sprites.json", R"({"sprites": ["coin", "heart"]})");
    EXPECT_TRUE(problems().empty());
    write("ui/sprites.json", R"({"sprites": ["heart"]})");
    auto found = problems();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NE(found[0].find("object \"Icon\", field \"Image.sprite\": no Sprite named \"coin\""),
              std::string::npos)
        << found[0];
    // A missing list counts as an empty one: "coin" is still reported, and the absent file adds no
    // second problem.
    std::filesystem::remove(dir / "ui/sprites.json");
    EXPECT_EQ(problems().size(), 1u) << "no list, no names";
}

// The lists are, in order, a bare array, an object with an extra key, a name that is a number, a
// repeated name and JSON that is cut off. For the last one just the file name is expected, which
// leaves the parser's wording free.
TEST_F(NameListTest, ABadListNamesItsProblems) {
    struct Case {
        const char* list;
        const char* problem;
    } cases[] = {
        {R"(["coin"])", "sprites.json: expected {\"sprites\": [NAME, ...]}"},
        {R"({"sprites": ["coin"], "more": 1})", "expected {\"sprites\": [NAME, ...]}"},
        {R"({"sprites": ["coin", 3]})", "a name must be a non-empty string, not number 3"},
        {R"({"sprites": ["coin", "coin"]})", "\"coin\" is listed twice"},
        {R"({"sprites": ["coin",)", "sprites.json"},
    };
    for (auto& c : cases) {
        write("ui/sprites.json", c.list);
        bool reported = false;
        // One matching problem is enough, so a bad list may cause further problems without failing
        // the case.
        for (auto& p : problems())
            reported = reported || p.find(c.problem) != std::string::npos;
        EXPECT_TRUE(reported) << c.list;
    }
}

}  // namespace
