// `quorvane --prefs`, run as a program.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/services/prefs.h"
#include "tests/services/service_test_support.h"

using namespace qv;

namespace {

class PrefsCommandTest : public qvtest::ServicesTest {
  protected:
    // Runs the program with the test's data folder; returns its exit code and output.
    int run(const std::string& args, std::string& output) {
        // The error stream goes to a file in the test's folder, so that the output holds nothing
        // but the JSON to parse. The arguments are placed unquoted, which lets one string carry
        // several.
        std::string command = std::string(QV_QUORVANE_PROGRAM) + " --prefs --data-dir '" +
                              dir.string() + "' " + args + " 2>'" + (dir / "stderr").string() + "'";
        FILE* pipe = popen(command.c_str(), "r");
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
            output.append(buffer, n);
        int status = pclose(pipe);
        // A shell ended by a signal has no exit code; -1 cannot be mistaken for a real one, which
        // lies between 0 and 255.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

TEST_F(PrefsCommandTest, PrintsEveryKeyWithItsKindAndValue) {
    {
        // The inner scope closes the store before the program opens the same file.
        Prefs prefs(dir / Prefs::kFileName);
        prefs.setInt("total_coins", 10);
        prefs.setFloat("music_value", 0.5f);
        prefs.setString("Music", "no");
    }
    std::string output;
    ASSERT_EQ(run("", output), 0);
    auto json = nlohmann::json::parse(output);
    EXPECT_EQ(json, nlohmann::json::parse(R"({
        "Music": {"kind": "string", "value": "no"},
        "music_value": {"kind": "float", "value": 0.5},
        "total_coins": {"kind": "int", "value": 10}})"));
}

TEST_F(PrefsCommandTest, AMissingStoreIsEmptyAndNotCreated) {
    std::string output;
    ASSERT_EQ(run("", output), 0);
    EXPECT_EQ(nlohmann::json::parse(output), nlohmann::json::object());
    // Listing a store must not create one, so the file is still missing afterwards.
    EXPECT_FALSE(std::filesystem::exists(dir / Prefs::kFileName));
}

TEST_F(PrefsCommandTest, AnEmptyStoreFileIsSaidToBeEmpty) {
    writeFile(dir / Prefs::kFileName, "");
    std::string output;
    ASSERT_EQ(run("", output), 0);
    EXPECT_EQ(nlohmann::json::parse(output), nlohmann::json::object());
    // The remark goes to the error stream, while the output stays a valid empty object and the
    // exit code stays 0.
    EXPECT_NE(readFile(dir / "stderr").find("is an empty file (0 bytes)"), std::string::npos);
    EXPECT_EQ(std::filesystem::file_size(dir / Prefs::kFileName), 0u);
}

TEST_F(PrefsCommandTest, ADamagedStoreFailsAndIsLeftAlone) {
    writeFile(dir / Prefs::kFileName, "this is not a database, but it is all we have");
    std::string output;
    EXPECT_EQ(run("", output), 1);
    // The command leaves the damaged file under its own name with the same bytes, whereas the
    // game's normal access moves such a file aside.
    EXPECT_EQ(readFile(dir / Prefs::kFileName), "this is not a database, but it is all we have");
}

}  // namespace
