/*
 * Runs the content checker over whole folders and compares the reported problems by file, object
 * path, field and message. Fixture folders supply a set with many faults and a sound one, while
 * files written on the spot test the limits of the JSON reader. The test types are registered
 * before a check whose content uses them, since unknown component types are themselves reported as
 * errors. How an error is worded as one line is tested separately.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/content/content_checker.h"
#include "tests/content/test_types.h"

using namespace qv;
using namespace contenttest;

namespace {

// The file is matched by its ending and the message by a part of it, but object and field must be
// equal. An empty string there therefore means the error names no object or no field.
struct Expected {
    const char* file;  // the end of the file's path
    const char* object;
    const char* field;
    const char* message;  // a part of the message
};

// The size is compared first because the subtraction is unsigned and would wrap around for a
// string shorter than the ending.
bool endsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

TEST(ContentCheckerTest, ReportsEveryProblemAtOnceWithItsFileObjectAndField) {
    registerTestTypes();
    // The order of rows does not matter, as each is looked up in the whole report. One cause may
    // need two rows: the template that contains itself is reported once for its file and once for
    // the nested object that could not be loaded.
    const Expected expected[] = {
        {"templates/extra/Weapon.json", "", "", "the name \"Weapon\" is taken by"},
        {"settings/Unregistered.json", "", "", "no settings record is registered"},
        {"animations/Odd.json", "", "speed", "unknown field of Move"},
        {"animations/Slow.json", "", "", "move \"Slow\" must last longer than 0 s"},
        {"templates/Loop.json", "", "", "the template contains itself: Loop -> Loop"},
        {"templates/Loop.json", "Loop/Loop", "template", "template \"Loop\" could not be loaded"},
        {"scenes/NotJson.json", "", "", "invalid JSON"},
        {"scenes/Broken.json", "Unknown", "Nope", "unknown component type"},
        {"scenes/Broken.json", "BadField", "Fighter.power", "unknown field of Fighter"},
        {"scenes/Broken.json", "BadKind", "Fighter.attackNum", "expected int, got string \"two\""},
        {"scenes/Broken.json", "BadEnum", "Fighter.facing",
         "unknown Facing \"Up\" (one of Right, Left)"},
        {"scenes/Broken.json", "Dangling", "Fighter.hand", "no object at \"Nobody/Hand\""},
        {"scenes/Broken.json", "NoSuchComponent", "Fighter.grip",
         "\"Dangling\" has no component that is a reference to Hand"},
        {"scenes/Broken.json", "MissingTemplate", "Fighter.weapon", "no template named \"Cannon\""},
        {"scenes/Broken.json", "MissingClip", "Fighter.clip",
         "no AnimationClip named \"Uppercut\" (animations/Uppercut.json)"},
        {"scenes/Broken.json", "MissingText", "Fighter.names", "no Text named \"Nobody\""},
        {"scenes/Broken.json", "Deep/Inner", "Fighter.boxes[1].radius",
         "expected float, got string \"big\""},
        {"scenes/Broken.json", "Tagged", "tag", "unknown tag \"Boss\""},
        {"scenes/Broken.json", "Tagged", "layer", "expected a layer name"},
        {"scenes/Broken.json", "Typo", "", "unknown key \"colour\" in an object"},
        {"scenes/Broken.json", "Cannon", "template", "no template named \"Cannon\""},
        {"scenes/Broken.json", "Armed", "overrides", "no object \"Grip\" in template \"Weapon\""},
        {"scenes/Broken.json", "Record", "HitBox", "HitBox is a record, not a component"},
    };
    ContentReport report = checkContent(fixture("broken"));
    // Collected only for the failure output, so that a mismatch shows everything that was
    // reported.
    std::string all;
    for (auto& e : report.errors)
        all += e.describe() + "\n";
    for (auto& want : expected) {
        int matches = 0;
        for (auto& e : report.errors)
            if (endsWith(e.file, want.file) && e.objectPath == want.object &&
                e.field == want.field && e.message.find(want.message) != std::string::npos)
                ++matches;
        // Exactly one match, so a problem reported twice fails just as a missing one does.
        EXPECT_EQ(matches, 1) << want.file << " " << want.object << " " << want.field << ": "
                              << want.message << "\nreported:\n"
                              << all;
    }
    // With each row found once, an equal total means nothing was reported beyond the table.
    EXPECT_EQ(report.errors.size(), std::size(expected)) << all;
}

TEST(ContentCheckerTest, DescriptionNamesFileObjectAndField) {
    ContentError e{"content/scenes/1.json", "Player/Hand", "PlayerCombat.attackNum",
                   "expected int, got string \"two\""};
    EXPECT_EQ(e.describe(),
              "content/scenes/1.json: object \"Player/Hand\", field \"PlayerCombat.attackNum\": "
              "expected int, got string \"two\"");
    // Without an object and a field their labels disappear too, leaving just the file and message.
    EXPECT_EQ((ContentError{"a.json", "", "", "invalid JSON"}.describe()), "a.json: invalid JSON");
}

TEST(ContentCheckerTest, SoundContentHasNoProblems) {
    registerTestTypes();
    ContentReport report = checkContent(fixture("good"));
    // Fails once per error, which puts each description in the output instead of a bare count.
    for (auto& e : report.errors)
        ADD_FAILURE() << e.describe();
    // A folder that was hardly read would also show no errors, so a minimum number of files is
    // required.
    EXPECT_GE(report.filesRead, 8);
}

TEST(ContentCheckerTest, AMissingFolderIsAProblem) {
    ContentReport report = checkContent(fixture("no-such-folder"));
    // Stops here on any other count, since the next line reads element 0.
    ASSERT_EQ(report.errors.size(), 1u);
    EXPECT_NE(report.errors[0].message.find("is not a content folder"), std::string::npos);
}

TEST(ContentCheckerTest, NumbersBeyondADoubleAndDeepNestingAreErrorsNamingTheFile) {
    registerTestTypes();
    const qvtest::TempFolder scratch("qv-json-limits");
    const std::filesystem::path dir = scratch.path();
    struct Case {
        const char* file;
        std::string text;
        const char* says;
    };
    // The brackets balance, so depth is the only thing wrong. At 50000 levels a reader that
    // recursed without a limit could run out of stack, so the 256-level limit has to act during
    // reading.
    const std::string deep = std::string(50000, '[') + std::string(50000, ']');
    // 1e400 is well-formed JSON, but a double ends near 1.8e308, so it has to be refused as a
    // number out of range.
    const std::vector<Case> cases = {
        {"scenes/Huge.json",
         R"({"objects": [{"name": "A", "transform": {"position": [1e400, 0, 0]}}]})",
         "invalid JSON: "},
        {"scenes/Deep.json", "{\"objects\": " + deep + "}", "nested deeper than 256 levels"},
        {"templates/Deep.json", "{\"name\": \"Deep\", \"children\": " + deep + "}",
         "nested deeper than 256 levels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Empties the folder for each case, so the previous case's bad file cannot add errors to
        // this one.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "scenes");
        std::filesystem::create_directories(dir / "templates");
        // A sound scene stands beside the bad file, so the error has to pick out the right one of
        // the two.
        std::ofstream(dir / "scenes" / "Fine.json") << "{\"objects\": []}";
        std::ofstream(dir / c.file) << c.text;
        ContentReport report = checkContent(dir);
        std::string all;
        int matches = 0;
        for (auto& e : report.errors) {
            all += e.describe() + "\n";
            // The comparison counts as 0 or 1, and it needs the full path here, not just an
            // ending.
            matches +=
                e.file == (dir / c.file).string() && e.message.find(c.says) != std::string::npos;
        }
        // Only errors that name this file and carry the expected text are counted; others would
        // show in the output without failing the case.
        EXPECT_EQ(matches, 1) << all;
    }
}
