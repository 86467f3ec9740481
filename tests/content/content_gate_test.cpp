#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/headless/content_gate.h"
#include "tests/content/test_types.h"

// The start's content check remembers a pass of the same content by the same program, and
// never lets changed or broken content through on an old pass.
namespace {

namespace fs = std::filesystem;

class ContentGateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        contenttest::registerTestTypes();
        root = fs::path(::testing::TempDir()) / ("qv_gate_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "data");
        fs::copy(contenttest::fixture("good"), root / "content", fs::copy_options::recursive);
        stamp = root / "data" / app::kContentStampFile;
    }
    void TearDown() override { fs::remove_all(root); }

    // Whether the check ran, and its verdict.
    std::pair<bool, bool> start() {
        bool checked = false;
        bool sound = app::contentIsSound(root / "content", stamp, &checked);
        return {checked, sound};
    }

    fs::path root, stamp;
};

TEST_F(ContentGateTest, ASecondStartOfTheSameContentSkipsTheCheck) {
    EXPECT_EQ(start(), std::make_pair(true, true));
    EXPECT_TRUE(fs::exists(stamp));
    EXPECT_EQ(start(), std::make_pair(false, true));
    EXPECT_EQ(start(), std::make_pair(false, true));
}

TEST_F(ContentGateTest, ChangedContentIsCheckedAgainAndABrokenOneStaysStopped) {
    ASSERT_EQ(start(), std::make_pair(true, true));
    // The same length, so only the bytes differ: a typo in a field name.
    fs::path scene = root / "content" / "scenes" / "Second.json";
    std::ofstream(scene, std::ios::trunc)
        << R"({"objects": [{"name": "Door", "components": [{"type": "Hand", "fields": {"powex": 2}}]}]})";
    EXPECT_EQ(start(), std::make_pair(true, false));
    EXPECT_EQ(start(), std::make_pair(true, false)) << "a failed check is never remembered";
    // Put right, it is checked once more and then remembered again.
    std::ofstream(scene, std::ios::trunc)
        << R"({"objects": [{"name": "Door", "components": [{"type": "Hand", "fields": {"power": 2}}]}]})";
    EXPECT_EQ(start(), std::make_pair(true, true));
    EXPECT_EQ(start(), std::make_pair(false, true));
}

// An edit whose file is given its old time back (a copy that keeps times, a restored backup)
// still changes the file's change time, so it is checked again.
TEST_F(ContentGateTest, AnEditWithTheOldFileTimePutBackIsCheckedAgain) {
    fs::path scene = root / "content" / "scenes" / "Second.json";
    const auto before = fs::last_write_time(scene);
    ASSERT_EQ(start(), std::make_pair(true, true));
    std::ofstream(scene, std::ios::trunc)
        << R"({"objects": [{"name": "Door", "components": [{"type": "Hand", "fields": {"powex": 2}}]}]})";
    fs::last_write_time(scene, before);
    EXPECT_EQ(start(), std::make_pair(true, false));
}

TEST_F(ContentGateTest, AStampOfOtherKeysOrGarbageOrAMissingFolderMeansACheck) {
    std::ofstream(stamp) << "0123456789abcdef\n\n not a key at all \xff\xfe\n";
    EXPECT_EQ(start(), std::make_pair(true, true));
    EXPECT_EQ(start(), std::make_pair(false, true)) << "the pass joins the other lines";

    // A stamp in a folder that does not exist: checked every time, and no error.
    stamp = root / "nowhere" / app::kContentStampFile;
    EXPECT_EQ(start(), std::make_pair(true, true));
    EXPECT_EQ(start(), std::make_pair(true, true));
    EXPECT_FALSE(fs::exists(root / "nowhere"));
}

// The program's own stamp stands beside the data folder's: a pass remembered in either lets a
// start through (a new data folder of the same program), and a pass is written to both.
TEST_F(ContentGateTest, APassRememberedBesideTheProgramServesANewDataFolder) {
    const fs::path program = root / "program.content_checked";
    auto startWith = [&](const fs::path& dataStamp) {
        bool checked = false;
        bool sound = app::contentIsSound(root / "content", {dataStamp, program}, &checked);
        return std::make_pair(checked, sound);
    };
    EXPECT_EQ(startWith(stamp), std::make_pair(true, true));
    EXPECT_TRUE(fs::exists(stamp));
    EXPECT_TRUE(fs::exists(program));
    fs::create_directories(root / "new_data");
    const fs::path fresh = root / "new_data" / app::kContentStampFile;
    EXPECT_EQ(startWith(fresh), std::make_pair(false, true));
    // Broken content is refused whatever either stamp remembers.
    std::ofstream(root / "content" / "scenes" / "Second.json", std::ios::trunc) << "{";
    EXPECT_EQ(startWith(fresh), std::make_pair(true, false));
    EXPECT_EQ(startWith(stamp), std::make_pair(true, false));
}

TEST(ContentGateProgramStamp, StandsBesideTheRunningProgram) {
    const fs::path self = fs::read_symlink("/proc/self/exe");
    EXPECT_EQ(app::programStampFile(), fs::path(self.string() + ".content_checked"));
}

}  // namespace
