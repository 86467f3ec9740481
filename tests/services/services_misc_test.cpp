// Share sheet, application facts and the data folder.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "engine/core/runtime.h"
#include "engine/services/application.h"
#include "engine/services/share_sheet.h"
#include "tests/services/service_test_support.h"

using namespace qv;

namespace {

class ShareSheetTest : public qvtest::ServicesTest {};
class ApplicationTest : public qvtest::ServicesTest {};

TEST_F(ShareSheetTest, SharesAreRecordedAndTheBodyGoesToTheClipboardHook) {
    Runtime rt;
    std::string clipboard;
    // The hook captures the local clipboard by reference, so it must not be called once this test
    // has returned.
    ShareSheet::setClipboardHook([&](const std::string& text) { clipboard = text; });
    ShareSheet::share("Quorvane", "Real awesome game", "Try this game as a challenge https://x");
    EXPECT_EQ(clipboard, "Try this game as a challenge https://x");
    ASSERT_EQ(ShareSheet::shared().size(), 1u);
    EXPECT_EQ(ShareSheet::shared()[0].title, "Quorvane");
    EXPECT_EQ(ShareSheet::shared()[0].subject, "Real awesome game");

    // Constructing a second Runtime empties the record of shares, even though rt is still alive.
    Runtime fresh;
    EXPECT_TRUE(ShareSheet::shared().empty());
    // An empty hook detaches the local string. The share below is still recorded, which gives a
    // size of 1, but clipboard keeps the earlier text.
    ShareSheet::setClipboardHook({});
    ShareSheet::share("t", "s", "no hook");
    EXPECT_EQ(clipboard, "Try this game as a challenge https://x");
    EXPECT_EQ(ShareSheet::shared().size(), 1u);
}

TEST_F(ApplicationTest, FactsAndRequestsForTheFrontEnd) {
    Runtime rt;
    auto& app = Application::of(rt);
    EXPECT_EQ(Application::platform(), Platform::Desktop);
    EXPECT_FALSE(Application::isMobilePlatform());
    // This flag is set through free functions, not through a Runtime, so the test flips it, checks
    // that Application follows, and puts the old value back for later tests.
    bool dev = log::developmentBuild();
    log::setDevelopmentBuild(!dev);
    EXPECT_EQ(Application::isDevelopmentBuild(), !dev);
    log::setDevelopmentBuild(dev);

    EXPECT_EQ(app.internetReachability(), NetworkReachability::ViaLocalAreaNetwork);
    app.setInternetReachability(NetworkReachability::NotReachable);
    EXPECT_EQ(app.internetReachability(), NetworkReachability::NotReachable);
    EXPECT_FALSE(app.quitRequested());
    app.quit();
    EXPECT_TRUE(app.quitRequested());

    Runtime fresh;  // a new run starts with the defaults
    EXPECT_FALSE(Application::of(fresh).quitRequested());
    EXPECT_EQ(Application::of(fresh).internetReachability(),
              NetworkReachability::ViaLocalAreaNetwork);
}

// These tests change environment variables of the whole process, so the fixture saves them before
// each test and restores them afterwards.
class DataFolderTest : public qvtest::ServicesTest {
  protected:
    void SetUp() override {
        ServicesTest::SetUp();
        for (const char* name : {"XDG_DATA_HOME", "HOME"}) {
            // The value is copied into a string because a later setenv may invalidate the pointer
            // from getenv. An unset variable is kept as nullopt, distinct from one set to empty
            // text.
            const char* v = getenv(name);
            saved.push_back({name, v ? std::optional<std::string>(v) : std::nullopt});
        }
    }
    void TearDown() override {
        // A variable that was unset before the test is removed again, not set to empty text.
        for (auto& [name, value] : saved)
            value ? setenv(name, value->c_str(), 1) : unsetenv(name);
        ServicesTest::TearDown();
    }
    std::vector<std::pair<const char*, std::optional<std::string>>> saved;
};

TEST_F(DataFolderTest, TheDefaultFollowsXdgDataHome) {
    setenv("XDG_DATA_HOME", "/data/home", 1);
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(defaultDataFolder(), "/data/home/quorvane");
    // A relative XDG_DATA_HOME counts as unset, so the result falls back to .local/share under
    // HOME.
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    EXPECT_EQ(defaultDataFolder(), "/home/player/.local/share/quorvane");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(defaultDataFolder(), "/home/player/.local/share/quorvane");
}

TEST_F(DataFolderTest, TheChosenFolderIsCreatedOnDemand) {
    setDataFolder(dir / "a" / "b");
    EXPECT_EQ(dataFolder(), dir / "a" / "b");
    EXPECT_TRUE(ensureDataFolder());
    EXPECT_TRUE(std::filesystem::is_directory(dir / "a" / "b"));
    // A regular file already holds this path, so no folder can be created there and the failure
    // must be returned and logged.
    writeFile(dir / "plain", "x");
    setDataFolder(dir / "plain");
    EXPECT_FALSE(ensureDataFolder());
    EXPECT_TRUE(logged("Could not create the data folder"));
}

}  // namespace
