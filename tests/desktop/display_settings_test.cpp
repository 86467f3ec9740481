/*
 * Saves and loads the multisampling choice through a real file in a temporary folder, then checks
 * how that choice and the kind of driver settle the sample count. Loading gives two answers, a
 * value and a problem text, and the tests look at both: a missing file or setting is no problem,
 * while a bad value is.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/desktop/display_settings.h"
#include "tests/test_support.h"

// The multisampling setting kept in the data folder, and the window's choice without one.
namespace {

class DisplaySettingsTest : public ::testing::Test {
  protected:
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // load() reads it. Any earlier content is replaced.
    void write(const std::string& text) { std::ofstream(file) << text; }

    // Members are initialised in the order declared: the folder has to exist before dir and file
    // are made from it.
    const qvtest::TempFolder scratch{"qv-display"};
    const std::filesystem::path dir = scratch.path();
    const std::filesystem::path file = dir / app::DisplaySettings::kFileName;
};

TEST_F(DisplaySettingsTest, AStoredChoiceComesBackAndAMissingFileLeavesItUnset) {
    std::string problem;
    EXPECT_EQ(app::DisplaySettings::load(file, problem).msaa, app::DisplaySettings::kUnset);
    EXPECT_TRUE(problem.empty());
    // 0 is a choice like the others and must not come back as kUnset.
    for (int samples : {0, 8, 4}) {
        app::DisplaySettings s;
        s.msaa = samples;
        std::string error;
        ASSERT_TRUE(s.save(file, error)) << error;
        EXPECT_EQ(app::DisplaySettings::load(file, problem).msaa, samples);
        EXPECT_TRUE(problem.empty()) << problem;
    }
}

TEST_F(DisplaySettingsTest, ADamagedFileIsReportedByNameAndLeavesTheChoiceToTheWindow) {
    // In turn: a count that is refused, a string, an array at the top, text that is not JSON, and
    // a fraction.
    for (const char* text :
         {"{\"msaa\": 3}", "{\"msaa\": \"4\"}", "[4]", "msaa=4", "{\"msaa\": 4.5}"}) {
        write(text);
        // A fresh string for each text, so a message from the one before cannot pass the check.
        std::string problem;
        EXPECT_EQ(app::DisplaySettings::load(file, problem).msaa, app::DisplaySettings::kUnset)
            << text;
        EXPECT_NE(problem.find(file.string()), std::string::npos) << text << ": " << problem;
    }
    write("{\"other\": 1}");
    std::string problem;
    EXPECT_EQ(app::DisplaySettings::load(file, problem).msaa, app::DisplaySettings::kUnset);
    EXPECT_TRUE(problem.empty()) << "a file without the setting is fine";
}

TEST(DisplayChoiceTest, SoftwareDriversGetNoMultisamplingUnlessChosen) {
    EXPECT_TRUE(app::isSoftwareRenderer("llvmpipe (LLVM 15.0.6, 256 bits)"));
    EXPECT_TRUE(app::isSoftwareRenderer("Google SwiftShader"));
    EXPECT_TRUE(app::isSoftwareRenderer("Mesa OffScreen softpipe"));
    EXPECT_FALSE(app::isSoftwareRenderer("NVIDIA GeForce RTX 3060/PCIe/SSE2"));
    // A hardware driver may name LLVM too, so that word alone must not mark a renderer as
    // software.
    EXPECT_FALSE(app::isSoftwareRenderer("AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6)"));
    EXPECT_EQ(app::chosenSamples(app::DisplaySettings::kUnset, true), 0);
    EXPECT_EQ(app::chosenSamples(app::DisplaySettings::kUnset, false), 4);
    EXPECT_EQ(app::chosenSamples(8, true), 8) << "a stored choice wins";
    // The stored 0 also beats the 4 a hardware driver would get.
    EXPECT_EQ(app::chosenSamples(0, false), 0);
}

}  // namespace
