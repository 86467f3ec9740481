/*
 * Feeds small JSON scripts to the headless script player and checks what it does to a running
 * game. Script::parse turns text into steps or a list of errors, with no Runtime involved;
 * ScriptPlayer then runs the steps against a Runtime holding the "Arena" scene and prints its
 * complaints to a stream kept in memory. The player tests take their verdict from the player's
 * counters, the state of the runtime and that printed text. The last test skips the player and
 * calls the path lookup directly. The step "nudge" has to be registered before a script that uses
 * it is parsed.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "app/headless/script.h"
#include "engine/content/object_path.h"
#include "engine/content/scene_manager.h"
#include "engine/content/script_steps.h"
#include "tests/content/test_types.h"

using namespace qv;
using namespace contenttest;
using app::Script;
using app::ScriptPlayer;

namespace {

// Collects what a player prints.
class Capture {
  public:
    Capture() : file_(open_memstream(&buf_, &size_)) {}
    // The stream has to be closed first: fclose flushes and may still move the buffer, and only
    // afterwards does the buffer belong to the caller, who must free it.
    ~Capture() {
        std::fclose(file_);
        std::free(buf_);
    }
    std::FILE* file() { return file_; }
    // buf_ and size_ are only up to date after a flush or a close, so the flush comes before they
    // are read. The stream stays open and can take more output afterwards.
    std::string text() {
        std::fflush(file_);
        return std::string(buf_, size_);
    }

  private:
    // Members are initialised in this order, so buf_ and size_ must stand before file_: declared
    // after it, their initialisers would overwrite what open_memstream had stored there.
    char* buf_ = nullptr;
    size_t size_ = 0;
    std::FILE* file_;
};

// A module's step: adds to the player's attack count; refuses negative amounts.
void addNudgeStep() {
    // The first function checks the value's shape while the script is parsed, the second does the
    // work when the step is due. Both answer with an empty string for success and with the reason
    // otherwise.
    ScriptSteps::add(
        "nudge",
        {[](const Json& v) { return v.is_number_integer() ? "" : "expected a whole number"; },
         [](Runtime& rt, const Json& v) -> std::string {
             // A negative whole number passes the parse check and is refused only here, before the
             // fighter is touched. That gives the tests a step that fails during the run.
             if (v.get<int>() < 0) return "cannot nudge backwards";
             rt.findWithTag("Player")->getComponent<Fighter>()->attackNum += v.get<int>();
             return {};
         }});
}

// Uses EXPECT because an ASSERT cannot be used in a function that returns a value. A script that
// does not parse marks the test as failed and an empty one is returned, so the caller can go on.
Script parsed(const char* text) {
    std::vector<std::string> errors;
    auto script = Script::parse(Json::parse(text), "test.json", errors);
    EXPECT_TRUE(script) << (errors.empty() ? "" : errors[0]);
    return script ? *script : Script();
}

}  // namespace

TEST(ScriptTest, BadStepsAreReportedBeforeTheRun) {
    // Needed for two rows below: the list of known keys must contain "nudge", and the row with "x"
    // must reach the step's own check.
    addNudgeStep();
    struct Case {
        const char* script;
        const char* error;
    } cases[] = {
        {R"([])", "test.json: a script is {\"steps\": [...]}"},
        {R"({"steps": [], "extra": 1})", "a script is {\"steps\": [...]}"},
        {R"({"steps": [{"dump": ["a"]}]})", "step 1: needs \"at\""},
        {R"({"steps": [{"at": -1, "dump": ["a"]}]})", "step 1: needs \"at\""},
        {R"({"steps": [{"at": 1}]})", "step 1: needs exactly one action"},
        {R"({"steps": [{"at": 1, "dump": ["a"], "timeScale": 1}]})", "exactly one action"},
        {R"({"steps": [{"at": 1, "dump": ["a"]}, {"at": 2, "wiggle": 1}]})",
         "step 2 (\"wiggle\"): unknown key (known: dump, expect, nudge, timeScale)"},
        {R"({"steps": [{"at": 1, "timeScale": -2}]})", "(\"timeScale\"): expected a number"},
        {R"({"steps": [{"at": 1, "dump": "#Player"}]})", "(\"dump\"): expected a list of paths"},
        {R"({"steps": [{"at": 1, "expect": []}]})", "(\"expect\"): expected {\"PATH\": value"},
        {R"({"steps": [{"at": 1, "nudge": "x"}]})", "(\"nudge\"): expected a whole number"},
    };
    // Each error is matched as a part of the message, so a row may leave out the file name or the
    // step number. The ASSERT on the count keeps errors[0] from being read when the list is empty.
    for (auto& c : cases) {
        std::vector<std::string> errors;
        EXPECT_FALSE(Script::parse(Json::parse(c.script), "test.json", errors)) << c.script;
        ASSERT_EQ(errors.size(), 1u) << c.script;
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
    }
}

class ScriptPlayerTest : public ::testing::Test {
  protected:
    // Types and content folder come before the load, which needs both to build the scene. If the
    // load fails, the ASSERT makes the framework skip the test body.
    void SetUp() override {
        registerTestTypes();
        addNudgeStep();
        Assets::of(rt).setContentDir(fixture("good"));
        ASSERT_TRUE(SceneManager::of(rt).load("Arena"));
    }
    // Plays `frames` frames of 1/60 s like the runner does.
    void play(ScriptPlayer& player, int frames) {
        // Steps due at a time run before that frame's tick. The time passed in is counted from
        // frames, not taken from the game clock, so steps still come due while the time scale is
        // 0.
        for (int f = 0; f < frames; ++f) {
            player.runDue(f / 60.0);
            rt.tick(1.0f / 60.0f);
        }
        // Gets the end time of the run, for example 0.5 s after 30 frames, so that steps still
        // waiting can be reported.
        player.finish(frames / 60.0);
    }
    Runtime rt;
    Capture out;
};

TEST_F(ScriptPlayerTest, StepsRunAtTheirTimeThroughModulesAndExpectationsCompare) {
    // The step at 0.2 s is written third but must see the untouched value 1, so steps run by time
    // and not by their place in the list. At 0.5 s the written order counts: the nudge makes 1 + 2
    // = 3 before the check. The check at 0.7 s comes after time has stopped.
    ScriptPlayer player(rt, parsed(R"({"steps": [
        {"at": 0.5, "nudge": 2},
        {"at": 0.5, "expect": {"#Player/Fighter.attackNum": 3}},
        {"at": 0.2, "expect": {"#Player/Fighter.attackNum": 1}},
        {"at": 0.6, "timeScale": 0},
        {"at": 0.7, "expect": {"Boss/Fighter.attack.damage": 9, "Player/Fighter.boxes[1]": {"radius": 2},
                               "#Player/Fighter.facing": "Right", "#Player/Fighter.rival": {"ref": "Boss"}}}
    ]})"),
                        out.file());
    play(player, 60);
    EXPECT_EQ(player.failures(), 0) << out.text();
    // Every path counts as one expectation, not every step: 1 + 1 + 4 = 6.
    EXPECT_EQ(player.expectations(), 6);
    EXPECT_FLOAT_EQ(rt.timeScale(), 0);
    // Frame 36 is the one at 0.6 s. The scale drops to 0 before its tick, so only the 36 ticks of
    // frames 0 to 35 move the clock.
    EXPECT_NEAR(rt.time().time, 0.6, 1e-4) << "time stood still from 0.6 s";
}

TEST_F(ScriptPlayerTest, FailuresNameThePathTheExpectedAndTheActualValue) {
    ScriptPlayer player(rt, parsed(R"({"steps": [
        {"at": 0, "expect": {"#Player/Fighter.attackNum": 2}},
        {"at": 0, "expect": {"#Player/Fighter.boxes[5].radius": 1}},
        {"at": 0, "expect": {"#Player/Fighter.nothing": 1}},
        {"at": 0.1, "nudge": -1},
        {"at": 5, "dump": ["#Player"]}
    ]})"),
                        out.file());
    play(player, 30);
    std::string text = out.text();
    // Three expectations fail, one nudge is refused, and the dump at 5 s is never reached in a run
    // of 0.5 s: five failures in all.
    EXPECT_EQ(player.failures(), 5) << text;
    EXPECT_NE(text.find("FAILED expectation at 0.000 s (frame 0): #Player/Fighter.attackNum "
                        "expected 2, actual 1"),
              std::string::npos)
        << text;
    // Indices start at 0, so boxes[5] asks for a sixth element.
    EXPECT_NE(text.find("but Fighter.boxes has 2 elements, not 6"), std::string::npos) << text;
    EXPECT_NE(text.find("but Fighter has no field \"nothing\""), std::string::npos) << text;
    EXPECT_NE(text.find("nudge -1: cannot nudge backwards"), std::string::npos) << text;
    EXPECT_NE(text.find("step \"dump\" at 5.000 s never ran: the run ended at 0.500 s"),
              std::string::npos)
        << text;
}

TEST_F(ScriptPlayerTest, PathsNameObjectsByNameTagChildAndEveryTagged) {
    // A second object tagged "Enemy" beside Boss, so the star form has more than one to find. The
    // comparison below also fixes the order, Boss first.
    GameObject* copy = rt.instantiate(*Assets::of(rt).getTemplate("Brawler"));
    std::string error;
    auto enemies = findObjects(rt, "#Enemy*", true, error);
    EXPECT_EQ(enemies, (std::vector<GameObject*>{rt.find("Boss"), copy}));
    EXPECT_TRUE(findObjects(rt, "#Nobody*", true, error).empty());
    EXPECT_TRUE(error.empty()) << "no tagged object is no error for many";
    // The third argument says whether the caller can take many objects. With false the star is
    // refused with an error, even though matches exist.
    EXPECT_TRUE(findObjects(rt, "#Enemy*", false, error).empty());
    EXPECT_NE(error.find("only dumps take it"), std::string::npos);

    // Two enemies exist by now, yet without the star the tag stands for a single one, here Boss.
    auto hand = findObjects(rt, "#Enemy/Model/Hand", false, error);
    ASSERT_EQ(hand.size(), 1u);
    EXPECT_EQ(hand[0], rt.find("Boss/Model/Hand"));
    EXPECT_TRUE(findObjects(rt, "Boss/Model/Foot", false, error).empty());
    EXPECT_EQ(error, "\"Boss/Model\" has no child \"Foot\"");

    // The part after the last slash is component and field, the part before it the object, so
    // "Hand" appears once as a child and once as a component.
    auto power = readPath(rt, "Boss/Model/Hand/Hand.power", error);
    ASSERT_TRUE(power) << error;
    EXPECT_EQ(*power, 7);
    auto grip = readPath(rt, "#Enemy/Fighter.grip", error);
    ASSERT_TRUE(grip) << error;
    // A reference to a component reads as the path of its object plus the component's name.
    EXPECT_EQ(*grip, (Json{{"ref", "Boss/Model/Hand"}, {"component", "Hand"}}));
    // With no component named, the path yields the whole object, its components keyed by type
    // name.
    auto whole = readPath(rt, "Player/Fist", error);
    ASSERT_TRUE(whole) << error;
    EXPECT_EQ((*whole)["components"]["Hand"]["enabled"], false);
    EXPECT_FALSE(readPath(rt, "Player/Fighter.boxes[x]", error));
    EXPECT_NE(error.find("is not an element of an array"), std::string::npos);
}
