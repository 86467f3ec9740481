/*
 * Sends events and reads them back from the local file they are appended to. The helper parses the
 * file line by line, so an event that was split over two lines, or written as broken JSON, makes
 * the parse throw and the test fail. The last test covers a data folder that cannot be made.
 */
#include "engine/services/analytics.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/services/service_test_support.h"

using namespace qv;

namespace {

class AnalyticsTest : public qvtest::ServicesTest {
  protected:
    std::vector<nlohmann::json> events() const {
        std::vector<nlohmann::json> out;
        std::stringstream lines(readFile(Analytics::file()));
        for (std::string line; std::getline(lines, line);)
            out.push_back(nlohmann::json::parse(line));
        return out;
    }
};

TEST_F(AnalyticsTest, EachEventIsOneJsonLineInTheDataFolder) {
    Analytics::send("sg_For_Admob", {{"_Ad_count", 3}});
    Analytics::send("level_complete",
                    {{"level", 4}, {"time", 61.5f}, {"character", "Kira"}, {"won", true}});
    Analytics::send("no_values");
    EXPECT_EQ(Analytics::file(), dir / "analytics.jsonl");

    auto e = events();
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0]["event"], "sg_For_Admob");
    EXPECT_EQ(e[0]["values"]["_Ad_count"], 3);
    EXPECT_EQ(e[1]["values"]["level"], 4);
    // 61.5 has an exact binary form, so the float compares equal to the double read back.
    EXPECT_EQ(e[1]["values"]["time"], 61.5);
    EXPECT_EQ(e[1]["values"]["character"], "Kira");
    EXPECT_EQ(e[1]["values"]["won"], true);
    // The event's own time is text beside "values", so it cannot clash with the value named "time"
    // inside.
    EXPECT_TRUE(e[1]["time"].is_string());
    EXPECT_TRUE(e[2]["values"].empty());
}

TEST_F(AnalyticsTest, NamesWithLineBreaksAndQuotesStayOnOneLine) {
    Analytics::send("odd\n\"name\"", {{"text\r\n", "a\nb"}});
    auto e = events();
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0]["event"], "odd\n\"name\"");
    EXPECT_EQ(e[0]["values"]["text\r\n"], "a\nb");
}

TEST_F(AnalyticsTest, AnUnwritableFolderIsLoggedNotThrown) {
    // A plain file stands where a parent folder is needed, so creating "sub" fails whichever user
    // runs the test.
    writeFile(dir / "file", "x");
    setDataFolder(dir / "file" / "sub");
    EXPECT_NO_THROW(Analytics::send("level_fail", {{"level", 1}}));
    EXPECT_TRUE(logged("Could not create the data folder"));
}

}  // namespace
