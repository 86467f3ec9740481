/*
 * Checks the promotion feed from download to display: which slot an image, link or game lands in,
 * what stays empty after a failure, and how the settings file switches the feed on or off. Tests
 * that read downloaded slots arrange the server, start the feed and settle first, because answers
 * arrive over several frames. The last test needs the feed only for its account name, which the
 * level analytics put in front of their event names.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/services/analytics.h"
#include "engine/services/feed_settings.h"
#include "engine/services/prefs.h"
#include "engine/services/web_requests.h"
#include "game/ads/Get_Data_From_Server.h"
#include "game/ads/interstitial_requests.h"
#include "game/game_types.h"
#include "game/level/Level_Fail_Analytics.h"
#include "game/level/level_Start_analytics.h"
#include "tests/ads/feed_fixture.h"
#include "tests/services/service_test_support.h"
#include "tests/services/test_http_server.h"

using namespace game;
using feedtest::FeedTest;
using feedtest::promotedLink;

TEST_F(FeedTest, ListsImagesDetailsAndIconsFillTheirSlots) {
    serveWholeFeed();
    Get_Data_From_Server& feed = startFeed();
    ASSERT_TRUE(settle());
    // The feed picks its first image at random, so the expectations below are computed from this
    // number instead of being fixed.
    const int first = Get_Data_From_Server::inst_random_no;
    ASSERT_GE(first, 1);
    ASSERT_LE(first, 8);
    EXPECT_EQ(feed.inst_images_account_string,
              server->url("/inst/" + std::to_string(first) + ".jpg"));
    ASSERT_TRUE(feed.get_inst_image(1));
    EXPECT_EQ(feed.get_inst_image(1)->width, 8 + first) << "image k is the one of its number";
    // Only one image is fetched at the start; further ones wait for check_more_inst_images().
    EXPECT_FALSE(feed.get_inst_image(2));
    for (int k = 1; k <= 4; ++k) {
        // Slots count on from the first number and wrap after 8. With first = 7, slots 1 to 4 hold
        // numbers 7, 8, 1 and 2.
        const int number = (first - 1 + k - 1) % 8 + 1;
        EXPECT_EQ(feed.get_inst_link(k), promotedLink(number)) << "slot " << k;
    }
    // Slots are numbered from 1 to 4, and a number on either side gives no link.
    EXPECT_FALSE(feed.get_inst_link(0));
    EXPECT_FALSE(feed.get_inst_link(5));
    EXPECT_EQ(feed.top_new_games_links[0], promotedLink(1));
    EXPECT_EQ(feed.top_new_games_links[7], promotedLink(8));
    // A random one of the links, or none where the list has no entry.
    int found = 0;
    // A draw may come up empty, so the test asks for more than 20 hits in 40 draws and checks that
    // each hit starts with the store address.
    for (int i = 0; i < 40; ++i)
        if (std::optional<std::string> link = feed.get_me_random_inst_link()) {
            ++found;
            EXPECT_EQ(link->rfind("https://play.google.com/", 0), 0u) << *link;
        }
    EXPECT_GT(found, 20);

    // Place 0 belongs to the list's leading word, so the first game is at 1. The part before the
    // dash is the name, the part after it the folder.
    EXPECT_EQ(feed.native_game_id_part1[1], "rooftop_runner");
    EXPECT_EQ(feed.native_game_id_part2[1], "arcade");
    EXPECT_EQ(feed.native_links[1], promotedLink(21));
    EXPECT_EQ(feed.native_names[1], "Rooftop Runner");
    EXPECT_EQ(feed.native_names[2], "Enjoy New Game") << "details with a link only";
    ASSERT_TRUE(feed.native_images[1]);
    ASSERT_TRUE(feed.native_images[2]);
    EXPECT_TRUE(feed.native_links[3].empty()) << "only two games are fetched at the start";
    EXPECT_EQ(Get_Data_From_Server::native_counter.get(), 2);
    // Two games are in, at places 1 and 2; 3 is the place that the next call below fills.
    EXPECT_EQ(feed.NativeGamesDownloaded, 3);
    EXPECT_EQ(prefs().getString("which_country"), "Turkey");

    // One more full-screen image per call, up to the slots there are.
    for (int more = 0; more < 5; ++more)
        feed.check_more_inst_images();
    ASSERT_TRUE(settle());
    for (int k = 1; k <= 4; ++k) {
        ASSERT_TRUE(feed.get_inst_image(k)) << k;
        EXPECT_EQ(feed.get_inst_image(k)->width, 8 + (first - 1 + k - 1) % 8 + 1) << k;
    }
    EXPECT_EQ(Get_Data_From_Server::inst_counter.get(), 4);

    feed.CallToDownloadNativeLinksAndNativeImages(1);
    ASSERT_TRUE(settle());
    EXPECT_EQ(feed.native_names[3], "Tile Tumble");
    // The fixture sets neither the tag nor the flag, so both come from the feed itself.
    EXPECT_EQ(feed.gameObject()->tag, "ads_obj");
    EXPECT_TRUE(feed.gameObject()->keepAcrossLoads);
}

TEST_F(FeedTest, TheImageNumberWrapsAfterTheLastImageOnTheServer) {
    serveWholeFeed();
    Get_Data_From_Server& feed = startFeed();
    ASSERT_TRUE(settle());
    // Puts the feed on the last image so that the next request has to wrap, whatever number was
    // drawn at the start.
    Get_Data_From_Server::inst_random_no = 8;
    feed.check_more_inst_images();
    // Number and address change within the call; only the picture needs settle(). It goes to the
    // next free slot, 2, and is 8 + 1 = 9 pixels wide.
    EXPECT_EQ(Get_Data_From_Server::inst_random_no.get(), 1);
    EXPECT_EQ(feed.inst_images_account_string, server->url("/inst/1.jpg"));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(feed.get_inst_image(2));
    EXPECT_EQ(feed.get_inst_image(2)->width, 9);
}

TEST_F(FeedTest, AGameOfThisVeryAppIsRecognised) {
    serveWholeFeed();
    Get_Data_From_Server& feed = startFeed();
    // No settle() is needed, as the answer comes from the package id set before waking and not
    // from a download. The id is found in both address forms, also with another parameter behind
    // it, and an address without a query is no match.
    EXPECT_TRUE(feed.isOwnGame("https://play.google.com/store/apps/details?id=com.quorvane.game"));
    EXPECT_TRUE(feed.isOwnGame("market://details?id=com.quorvane.game&hl=en"));
    EXPECT_FALSE(feed.isOwnGame(promotedLink(3)));
    EXPECT_FALSE(feed.isOwnGame("https://example.invalid/no-query"));
}

TEST_F(FeedTest, EveryKindOfFailureLeavesEverySlotEmptyAndTheDisplaysTheirDefaults) {
    for (const feedtest::FailureCase& c : feedtest::failureCases()) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh runtime and server, or slots and routes of the previous case
        // would show through.
        restart();
        c.arrange(*this);
        Get_Data_From_Server& feed = startFeed();
        ASSERT_TRUE(settle());
        // Asks again after the first round has failed, so that the later download paths are
        // covered as well.
        feed.check_more_inst_images();
        feed.CallToDownloadNativeLinksAndNativeImages(3);
        ASSERT_TRUE(settle());
        for (int k = 0; k < 5; ++k)
            EXPECT_FALSE(feed.get_inst_image(k)) << k;
        for (auto* images : {&feed.Inst_images, &feed.native_images})
            for (auto& image : *images)
                EXPECT_FALSE(image);
        // With broken pictures the links, names and country still arrive, so these checks apply to
        // the other cases only.
        if (std::string(c.name) != "not an image") {
            for (int k = 0; k < 5; ++k)
                EXPECT_FALSE(feed.get_inst_link(k)) << k;
            for (auto& name : feed.native_names)
                EXPECT_TRUE(name.empty());
            EXPECT_FALSE(feed.get_me_random_inst_link());
            EXPECT_FALSE(prefs().hasKey("which_country")) << "a failed lookup stores no country";
        }
        EXPECT_EQ(Get_Data_From_Server::inst_counter.get(), 0);
        EXPECT_EQ(Get_Data_From_Server::native_counter.get(), 0);

        // The displays show the scene's own games, and the game goes on.
        Custom_Interstitial* full = promotion();
        // The displays are built after the feed has settled, so they meet its final state and not
        // one still loading.
        custom_banner_timer* own = banner();
        native_icon_ad* icon = tile();
        rt->wake(*icon->gameObject());
        On_Show_Custom_Interstitial.invoke();
        rt->tick();
        EXPECT_TRUE(full->promotion_panel->activeSelf());
        // This also holds for "not an image", where the feed does have links: without its picture,
        // a link must not replace the scene's own.
        EXPECT_EQ(full->links, defaultLinks());
        // A downloaded picture would be in texture; with none there, the scene's sprite remains in
        // use.
        EXPECT_FALSE(full->inst_bg->texture);
        EXPECT_EQ(full->inst_bg->sprite.name, "coin");
        full->UI_Close_btn();  // which shows the banner again
        // Gives the banner 200 frames to come back and pick a game before it is examined.
        for (int frame = 0; frame < 200; ++frame)
            rt->tick();
        EXPECT_TRUE(own->banner_obj->activeSelf());
        EXPECT_EQ(own->games_links, defaultLinks());
        EXPECT_EQ(own->game_names, defaultNames());
        EXPECT_FALSE(own->icon->texture);
        // The pick is random, so the text is compared with the name at the index the banner chose.
        EXPECT_EQ(own->game_name->text, own->game_names[static_cast<size_t>(own->rand)]);
        EXPECT_TRUE(icon->gameObject()->activeSelf());
        EXPECT_EQ(icon->games_links, defaultLinks());
        EXPECT_FALSE(icon->icon->texture);
    }
}

TEST_F(FeedTest, NetworkTextCannotReachOtherPathsOrOpenOtherSchemes) {
    serveWholeFeed();
    // One usable entry among broken ones. A rejected entry keeps its place, so ok_game is still
    // found at 2, and good-x/../y is dropped whole although its name part is fine.
    server->route("/com.quorvane.game/links.html",
                  {200, "list,../../etc-passwd,ok_game-arcade,a?b-c,good-x/../y"});
    server->route("/inst/inst_links.html", {200, "javascript:alert(1),file:///etc/passwd," +
                                                     promotedLink(2) + ",not a link"});
    server->route("/arcade/ok_game.html", {200, "file:///home/you,Evil"});
    Get_Data_From_Server& feed = startFeed();
    ASSERT_TRUE(settle());
    EXPECT_TRUE(feed.native_game_id_part1[1].empty());
    EXPECT_EQ(feed.native_game_id_part1[2], "ok_game");
    EXPECT_TRUE(feed.native_game_id_part1[3].empty());
    EXPECT_TRUE(feed.native_game_id_part1[4].empty());
    // The page was found through a valid entry, but its link is checked again on its own before it
    // is stored.
    EXPECT_TRUE(feed.native_links[2].empty()) << "details whose link is no store address";
    for (auto& link : feed.top_new_games_links)
        EXPECT_TRUE(link.empty() || link == promotedLink(2)) << link;
}

TEST_F(FeedTest, WithoutSettingsNothingIsContacted) {
    serveWholeFeed();
    // SetUp() has already written the file, so it is removed before the feed starts. The pages
    // stay served, so any request would show in the server's count.
    std::filesystem::remove(dir / qv::FeedSettings::kFileName);
    Get_Data_From_Server& feed = startFeed();
    EXPECT_EQ(qv::WebRequests::of(*rt).inFlight(), 0u);
    EXPECT_TRUE(feed.inst_images_account_string.empty());
    // The slots have their full size even offline, so code that indexes them needs no special
    // case.
    ASSERT_EQ(feed.Inst_images.size(), 5u);
    ASSERT_EQ(feed.native_links.size(), 6u);
    feed.check_more_inst_images();
    feed.CallToDownloadNativeLinksAndNativeImages(2);
    EXPECT_EQ(qv::WebRequests::of(*rt).inFlight(), 0u);
    EXPECT_EQ(server->answered(), 0);

    // Blank addresses must act like a missing file. restart() writes working settings, so the
    // blank ones have to come after it.
    restart();
    writeFile(dir / qv::FeedSettings::kFileName,
              R"({"regional_server": "", "global_server": "", "country_lookup": ""})");
    startFeed();
    EXPECT_EQ(qv::WebRequests::of(*rt).inFlight(), 0u);
}

TEST_F(FeedTest, BadSettingsFilesAreReadAsOffline) {
    const std::filesystem::path file = dir / "other_settings.json";
    // In turn: no JSON, a wrong top level, a wrong value type, a misspelt key, and two schemes
    // that are not accepted. One bad entry empties all three addresses.
    const std::vector<std::string> bad = {"not json",
                                          "[1]",
                                          R"({"global_server": 3})",
                                          R"({"global_sever": "http://a/"})",
                                          R"({"global_server": "file:///etc/"})",
                                          R"({"country_lookup": "ftp://x"})"};
    for (const std::string& text : bad) {
        writeFile(file, text);
        qv::FeedSettings s = qv::FeedSettings::load(file);
        EXPECT_TRUE(s.globalServer.empty() && s.regionalServer.empty() && s.countryLookup.empty())
            << text;
        EXPECT_TRUE(logged(file.string())) << text;
        // Cleared each time so that a message from one text cannot satisfy the check for the next.
        logs->lines.clear();
    }
    writeFile(file, R"({"global_server": "http://127.0.0.1:1", "privacy_policy": "https://p/"})");
    qv::FeedSettings good = qv::FeedSettings::load(file);
    // Loading adds the closing slash to a server address, so paths can be appended directly.
    EXPECT_EQ(good.globalServer, "http://127.0.0.1:1/");
    EXPECT_EQ(good.privacyPolicy, "https://p/");
    std::filesystem::remove(file);
    EXPECT_TRUE(qv::FeedSettings::load(file).globalServer.empty());
    // The log was last cleared in the loop, so this also shows that the valid file was read
    // without a message.
    EXPECT_TRUE(logs->lines.empty()) << "an absent file is simply offline";
}

TEST_F(FeedTest, TheLevelsAnalyticsReportUnderTheFeedsAccountName) {
    Get_Data_From_Server& feed = startFeed();
    // Set before the analytics components exist, since it becomes the prefix of their events: QV
    // gives QV_Level_Start.
    feed.account_name_is = "QV";
    prefs().setInt("level_start_count", 1);
    prefs().setInt("level_no_1_fail_count", 1);
    qv::GameObject* panels = rt->createObject("panels");
    panels->addComponent<level_Start_analytics>();
    panels->addComponent<Level_Fail_Analytics>();
    // One frame is enough for both components to report, and each raises its stored count from 1
    // to 2.
    rt->tick();
    const std::string events = readFile(qv::Analytics::file());
    EXPECT_NE(events.find("\"QV_Level_Start\""), std::string::npos) << events;
    EXPECT_NE(events.find("\"QV_Level_no_1\""), std::string::npos) << events;
    EXPECT_EQ(prefs().getInt("level_start_count"), 2);
    EXPECT_EQ(prefs().getInt("level_no_1_fail_count"), 2);
}
