/*
 * Checks which addresses UrlOpener accepts and how it hands them on. In recording mode an accepted
 * address is only listed in opened(); with recording off, a launcher program is started with the
 * address. The launcher tests point it at a script or a missing path inside the test's data
 * folder, so no browser is needed. Recording and launcher are static settings, which the fixture
 * resets after each test.
 */
#include "engine/services/url_opener.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "engine/core/runtime.h"
#include "tests/services/service_test_support.h"

using namespace qv;

namespace {

class UrlOpenerTest : public qvtest::ServicesTest {
  protected:
    // Runs after a failed assertion too, so a test that turned recording off can't make later
    // tests start real programs.
    void TearDown() override {
        UrlOpener::setRecording(true);
        UrlOpener::setLauncher({});
        ServicesTest::TearDown();
    }
    Runtime rt;
};

TEST_F(UrlOpenerTest, OnlyWebAndStoreAddressesAreAllowed) {
    // The scheme is matched without regard to case, and http needs its two slashes. Leading space
    // is not trimmed, and "--help" must be refused because an opener could take it as an option.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"https://play.google.com/store/apps/details?id=com.quorvane.game", true},
        {"http://example.com/", true},
        {"HTTPS://EXAMPLE.COM", true},
        {"market://details?id=com.quorvane.game", true},
        {"itms-apps://itunes.apple.com/app/id123", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"JavaScript:alert(1)", false},
        {"data:text/html,<script>alert(1)</script>", false},
        {"ftp://example.com/", false},
        {"http:example.com", false},
        {" https://example.com", false},
        {"--help", false},
        {"", false},
    };
    for (const auto& [url, allowed] : cases)
        EXPECT_EQ(UrlOpener::allowed(url), allowed) << url;
}

TEST_F(UrlOpenerTest, RefusedAddressesAreLoggedAndNotOpened) {
    EXPECT_TRUE(UrlOpener::recording());
    EXPECT_FALSE(UrlOpener::open("file:///etc/passwd"));
    EXPECT_FALSE(UrlOpener::open("javascript:alert(1)"));
    EXPECT_TRUE(logged("Refused to open 'file:///etc/passwd'"));
    EXPECT_TRUE(logged("Refused to open 'javascript:alert(1)'"));
    EXPECT_TRUE(UrlOpener::open("market://details?id=com.quorvane.game"));
    EXPECT_EQ(UrlOpener::opened(),
              std::vector<std::string>{"market://details?id=com.quorvane.game"});
    // A new Runtime starts with an empty list of opened addresses.
    Runtime fresh;
    EXPECT_TRUE(UrlOpener::opened().empty());
}

TEST_F(UrlOpenerTest, TheAddressReachesTheOpenerAsOneArgumentWithoutAShell) {
    auto out = dir / "argv.txt";
    auto marker = dir / "pwned";
    auto script = dir / "fake-xdg-open";
    // The script writes its argument count and first argument to a temporary file and then renames
    // it, so the wait below can't see a half-written result.
    writeFile(script, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" + out.string() +
                          ".tmp' && mv '" + out.string() + ".tmp' '" + out.string() + "'\n");
    // A file made by ofstream has no execute permission, and the launcher could not be started
    // without it.
    chmod(script.c_str(), 0755);
    UrlOpener::setRecording(false);
    UrlOpener::setLauncher(script);

    // The address is full of shell syntax. If a shell read it, the touch commands would create the
    // marker file or the text would arrive split or altered.
    const std::string url = "https://example.com/?q=a;b&c=$(touch " + marker.string() +
                            ")|`touch " + marker.string() + "` 'x' \"y\" > z";
    ASSERT_TRUE(UrlOpener::open(url));
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!std::filesystem::exists(out) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // One argument, unchanged. If the wait ran out, readFile returns empty text and this
    // comparison fails.
    EXPECT_EQ(readFile(out), "1\n" + url + "\n");
    EXPECT_FALSE(std::filesystem::exists(marker));
    EXPECT_FALSE(std::filesystem::exists(dir / "z"));
}

TEST_F(UrlOpenerTest, AMissingOpenerIsReported) {
    // With recording on the address would only be listed, so it must be off for the missing
    // program to matter.
    UrlOpener::setRecording(false);
    UrlOpener::setLauncher(dir / "no-such-program");
    EXPECT_FALSE(UrlOpener::open("https://example.com/"));
    EXPECT_TRUE(logged("Could not open 'https://example.com/'"));
    EXPECT_TRUE(UrlOpener::opened().empty());
}

}  // namespace
