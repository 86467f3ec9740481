// Ads on the menus and the level: the release-date gate, the fallback to the game's own
// promotion, the banners, rewarded videos, the ad counters; the exit-and-rate flow, the
// rate-or-more-games button and the share.
#include <string>

#include "engine/services/ad_mediation.h"
#include "engine/services/analytics.h"
#include "engine/services/application.h"
#include "engine/services/feed_settings.h"
#include "engine/services/share_sheet.h"
#include "engine/services/url_opener.h"
#include "engine/ui/button.h"
#include "game/ads/Ads_Count_Analytics.h"
#include "game/ads/BannerManager.h"
#include "game/ads/Custom_Interstitial.h"
#include "game/ads/Get_Data_From_Server.h"
#include "game/ads/custom_banner_timer.h"
#include "game/ads/interstitial_requests.h"
#include "game/ads/links.h"
#include "game/ads/native_icon_ad.h"
#include "game/ads/read_date.h"
#include "game/ads/reward_video_interface.h"
#include "game/menus/Share.h"
#include "game/menus/main_menu_1.h"
#include "game/menus/rate_us_check.h"
#include "tests/menus/menus_fixture.h"
#include "tests/services/test_http_server.h"

namespace menustest {
namespace {

// Runs the ad and prompt code in the real menu scene and sets its surroundings by hand: which
// network holds an ad, whether the device is online, what the player answered before. Tests go
// through menuScene, except the one with no feed, then press or request something and read back
// panels, prefs, opened links or the quit request. Time passes only when a test asks for frames,
// so what a call does at once can be told from what arrives later.
class AdsAndPromptsTest : public MenusTest {
  protected:
    // The main menu on its main panel, the ad facility initialised as the boot leaves it. The
    // boot's feed is configured, but its server refuses every connection: the promotions show
    // the scene's own games.
    void menuScene() {
        // The feed file is written before the runtime is made, so the feed is configured from the
        // start; a closed port refuses without the test needing any server.
        writeFile(dir / qv::FeedSettings::kFileName,
                  "{\"global_server\": \"http://127.0.0.1:" +
                      std::to_string(qvtest::TestHttpServer::closedPort()) + "/\"}");
        rt.emplace(1);
        qv::Assets::of(*rt).setContentDir(QV_CONTENT_DIR);
        rt->createObject("ads")->addComponent<game::Get_Data_From_Server>();
        ASSERT_TRUE(qv::SceneManager::of(*rt).load("main_menu"));
        prefs().setInt("language_selected", 1);
        qv::AdMediation::of(*rt).initialize();
        frames(2);
    }
    // Looks the menu up afresh at each call, so no reference is kept across a scene change. The
    // result is dereferenced unchecked: a scene holding a main_menu_1 must be loaded.
    game::main_menu_1& menu() { return *rt->findObjectOfType<game::main_menu_1>(); }
    bool promotionShown() {
        auto* promotion = rt->findObjectOfType<game::Custom_Interstitial>();
        // A scene without a promotion object also reads as not shown, so a false here does not
        // prove that the object exists.
        return promotion && promotion->promotion_panel->activeSelf();
    }
    bool quit() { return qv::Application::of(*rt).quitRequested(); }
};

TEST(ReleaseDateTest, TheGateOpensOnTheDateAndAfterIt) {
    struct Case {
        int date, month, year;
        bool reached;
    } cases[] = {
        {28, 5, 2016, true},    // the release date itself
        {27, 5, 2016, false},   // the day before
        {1, 6, 2016, true},     // a later month with a smaller day
        {28, 4, 2016, false},   // an earlier month
        {1, 1, 2017, true},     // a later year
        {30, 12, 2015, false},  // an earlier year, whatever its month and day
        {29, 5, 2015, false},
    };
    // The year decides first, then the month, then the day: 1.6.2016 passes on its month although
    // day 1 is below 28, and 30.12.2015 fails on its year. Asking each field to reach the
    // release's own would wrongly refuse the first.
    for (const Case& c : cases)
        EXPECT_EQ(game::read_date::release_reached(c.date, c.month, c.year, 28, 5, 2016), c.reached)
            << c.date << "." << c.month << "." << c.year;
}

TEST_F(AdsAndPromptsTest, OnlyTheDateGatedRequestWaitsForTheRelease) {
    menuScene();
    qv::AdMediation::of(*rt).setFill(qv::AdKind::Interstitial, {qv::Advertiser::Chartboost});
    // dev_release is static and outlives a test, so a test that depends on the gate sets it
    // itself.
    game::read_date::dev_release = false;
    game::show_ad_with_date_checker(*rt, "admob");
    // The gate alone explains the empty screen. That the filled network is not the one named does
    // not matter, as the request for an unknown network at the end shows.
    EXPECT_FALSE(qv::AdMediation::of(*rt).adOnScreen());
    game::show_ad_without_date_checker(*rt, "chartboost");
    ASSERT_TRUE(qv::AdMediation::of(*rt).adOnScreen());
    EXPECT_EQ(qv::AdMediation::of(*rt).adOnScreen()->advertiser, qv::Advertiser::Chartboost);
    // Takes the first ad off the screen; left there, it would satisfy the last check whatever the
    // last request did.
    qv::AdMediation::of(*rt).closeAd();
    game::read_date::dev_release = true;
    game::show_ad_with_date_checker(*rt, "no such network");
    EXPECT_TRUE(qv::AdMediation::of(*rt).adOnScreen());
}

TEST_F(AdsAndPromptsTest, WithoutANetworkAdTheGamesOwnPromotionShowsWhenOnline) {
    menuScene();
    EXPECT_NE(rt->find("Menu/Main/PromotedGame"), nullptr) << "the icon tile shows its defaults";
    // No fill has been set, so no network has an ad and the request falls through to the game's
    // own promotion.
    game::show_ad_without_date_checker(*rt, "");
    EXPECT_TRUE(promotionShown());
    EXPECT_TRUE(game::Custom_Interstitial::custom_ins_started);
    auto* promotion = rt->findObjectOfType<game::Custom_Interstitial>();
    // Opening the promoted game also closes the panel. The expected address is looked up by the
    // index the promotion drew, so the check below holds for any draw.
    promotion->open_game();
    EXPECT_FALSE(promotionShown());
    ASSERT_FALSE(qv::UrlOpener::opened().empty());
    EXPECT_EQ(qv::UrlOpener::opened().back(),
              promotion->links[static_cast<size_t>(promotion->random_number_for_links)]);

    qv::Application::of(*rt).setInternetReachability(qv::NetworkReachability::NotReachable);
    game::show_ad_without_date_checker(*rt, "");
    EXPECT_FALSE(promotionShown());
    // Puts the connection back, so that the refusal below comes from setMayShow(false) and not
    // from being offline.
    qv::Application::of(*rt).setInternetReachability(qv::NetworkReachability::ViaLocalAreaNetwork);
    qv::AdMediation::of(*rt).setMayShow(false);
    game::show_ad_without_date_checker(*rt, "");
    EXPECT_FALSE(promotionShown());
}

TEST_F(AdsAndPromptsTest, WithNoFeedConfiguredThePromotionsStayHidden) {
    // Uses start and not menuScene, which would write a feed file. The ads are initialised as
    // usual, which leaves the missing feed as the difference under test.
    start("main_menu");
    prefs().setInt("language_selected", 1);
    qv::AdMediation::of(*rt).initialize();
    frames(2);
    game::show_ad_without_date_checker(*rt, "");
    EXPECT_FALSE(promotionShown());
    EXPECT_FALSE(game::Custom_Interstitial::custom_ins_started);
    game::BannerManager::instance().Show_Banner();
    frames(2);
    auto* banner = rt->findObjectOfType<game::custom_banner_timer>();
    ASSERT_NE(banner, nullptr);
    EXPECT_FALSE(banner->banner_obj->activeSelf());
    EXPECT_TRUE(rt->find("Menu/Main")->activeInHierarchy());
    // Searching from the canvas's transform reaches hidden children too, so a tile that is
    // switched off can be told from one that is missing.
    qv::Transform* tile = rt->find("Menu")->transform()->find("Main/PromotedGame");
    ASSERT_NE(tile, nullptr);
    ASSERT_NE(tile->gameObject()->getComponent<game::native_icon_ad>(), nullptr);
    EXPECT_FALSE(tile->gameObject()->activeSelf()) << "the icon tile";
}

TEST_F(AdsAndPromptsTest, TheOwnBannerGivesWayToANetworkBanner) {
    menuScene();
    auto* banner = rt->findObjectOfType<game::custom_banner_timer>();
    ASSERT_NE(banner, nullptr);
    game::BannerManager::instance().Hide_Banner();
    EXPECT_FALSE(banner->banner_obj->activeSelf());
    game::BannerManager::instance().Show_Banner();
    EXPECT_TRUE(banner->banner_obj->activeSelf());
    frames(2);
    EXPECT_TRUE(banner->banner_obj->activeSelf()) << "no network banner came";

    game::BannerManager::instance().Hide_Banner();
    qv::AdMediation::of(*rt).setFill(qv::AdKind::Banner, {qv::Advertiser::AdMob});
    game::BannerManager::instance().Show_Banner();
    // The own banner fills the place at once; the network's arrives within the next two frames,
    // and then the own one has to go.
    EXPECT_TRUE(banner->banner_obj->activeSelf());
    frames(2);
    EXPECT_TRUE(qv::AdMediation::of(*rt).isBannerOnScreen());
    EXPECT_FALSE(banner->banner_obj->activeSelf());
}

TEST_F(AdsAndPromptsTest, ARewardedVideoPaysOnlyWhenWatchedToTheEnd) {
    menuScene();
    auto* reward = rt->findObjectOfType<game::reward_video_interface>();
    ASSERT_NE(reward, nullptr);
    const int before = prefs().getInt("total_coins");
    // Calls the completion handler directly with false, the unfinished case, which must leave both
    // the balance and the reward panel alone.
    reward->CompleteMethod(false, "Unity");
    EXPECT_EQ(prefs().getInt("total_coins"), before);
    EXPECT_FALSE(reward->panel_to_enable_for_reward->activeSelf());

    qv::AdMediation::of(*rt).setFill(qv::AdKind::Rewarded, {qv::Advertiser::Unity});
    reward->double_coins_pressed();
    ASSERT_TRUE(qv::AdMediation::of(*rt).adOnScreen());
    // Passing true closes the ad as watched to the end, and the payment follows from that. The
    // balance is compared with the one before, so the starting coins do not matter.
    qv::AdMediation::of(*rt).closeAd(true);
    EXPECT_EQ(prefs().getInt("total_coins"), before + reward->how_much_coins_to_give);
    EXPECT_TRUE(reward->panel_to_enable_for_reward->activeSelf());
    EXPECT_EQ(reward->coins_text->text, std::to_string(reward->how_much_coins_to_give));
}

// With no video to watch (no ad set up), FREE +50 and 2X COINS say so for a moment instead of
// doing nothing; nothing is paid and both stay on offer. With a video, 2X COINS goes while it
// plays and no notice shows.
TEST_F(AdsAndPromptsTest, APressWithNoVideoToWatchSaysSoAndKeepsTheOffer) {
    menuScene();
    qv::GameObject* freeCoins = rt->find("Menu/Header/FreeCoins");
    ASSERT_NE(freeCoins, nullptr);
    auto* reward = freeCoins->getComponent<game::reward_video_interface>();
    ASSERT_TRUE(reward && reward->no_video_notice);
    const int before = prefs().getInt("total_coins");
    freeCoins->getComponent<qv::Button>()->press();
    frames(1);
    EXPECT_TRUE(reward->no_video_notice->activeInHierarchy());
    EXPECT_TRUE(freeCoins->activeInHierarchy());
    EXPECT_EQ(prefs().getInt("total_coins"), before);
    // Sixty frames make a second, so a notice of 2 s, say, takes 120. The two extra frames make up
    // for the fraction the cast drops and let the notice be hidden.
    frames(static_cast<int>(reward->notice_seconds * 60) + 2);
    EXPECT_FALSE(reward->no_video_notice->activeInHierarchy());

    start("1");
    frames(2);
    qv::GameObject* result = rt->find("HUD")->transform()->find("LevelComplete")->gameObject();
    // The end panel starts hidden; it has to be shown before its button can be found by its full
    // path.
    result->setActive(true);
    frames(1);
    qv::GameObject* twice = rt->find("HUD/LevelComplete/Double");
    ASSERT_NE(twice, nullptr);
    auto* doubler = twice->getComponent<game::reward_video_interface>();
    ASSERT_TRUE(doubler && doubler->no_video_notice);
    twice->getComponent<qv::Button>()->press();
    frames(1);
    EXPECT_TRUE(twice->activeInHierarchy()) << "nothing was watched: the offer stays";
    EXPECT_TRUE(doubler->no_video_notice->activeInHierarchy());

    qv::AdMediation::of(*rt).initialize();
    qv::AdMediation::of(*rt).setFill(qv::AdKind::Rewarded, {qv::Advertiser::Unity});
    // Lets the first notice run out, so that a notice seen after the next press could only be a
    // new one.
    frames(static_cast<int>(doubler->notice_seconds * 60) + 2);
    EXPECT_FALSE(doubler->no_video_notice->activeInHierarchy());
    twice->getComponent<qv::Button>()->press();
    frames(1);
    EXPECT_TRUE(qv::AdMediation::of(*rt).adOnScreen());
    EXPECT_FALSE(twice->activeInHierarchy());
    EXPECT_FALSE(doubler->no_video_notice->activeInHierarchy());
}

TEST_F(AdsAndPromptsTest, AdsShownAreCountedToAnalytics) {
    menuScene();
    auto* counter = rt->findObjectOfType<game::Ads_Count_Analytics>();
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(prefs().getInt("Admob_ad_count"), 0);  // the boot did not run here
    // Starts from 1, so that a 2 proves an addition to the stored count and not a fixed value
    // written over it.
    prefs().setInt("Admob_ad_count", 1);
    qv::AdMediation::of(*rt).setFill(qv::AdKind::Interstitial, {qv::Advertiser::AdMob});
    game::show_ad_without_date_checker(*rt, "admob");
    EXPECT_EQ(prefs().getInt("Admob_ad_count"), 2);
    counter->Push_Ad_Data("home");
    // A name the counter does not know must leave no event; the last check searches the file for
    // its first word.
    counter->Push_Ad_Data("something else");
    EXPECT_EQ(prefs().getInt("Home_ad_count"), 1);
    const std::string events = readFile(qv::Analytics::file());
    EXPECT_NE(events.find("_For_Admob"), std::string::npos) << events;
    EXPECT_NE(events.find("\"_Ad_count\":1"), std::string::npos) << events;
    EXPECT_NE(events.find("_For_Home"), std::string::npos) << events;
    EXPECT_EQ(events.find("something"), std::string::npos) << events;
}

TEST_F(AdsAndPromptsTest, TheExitAsksOncePerVisitThenQuits) {
    menuScene();
    // The pref holds -1 for never asked, 0 for declined and 1 for agreed; the three exit tests
    // start from one each.
    prefs().setInt("yes_no_rate_us", -1);
    menu().exit_rate();
    EXPECT_TRUE(menu().rate_us_panel->activeSelf());
    EXPECT_FALSE(quit());
    // Closes the panel by hand; left open, it would hide whether the second exit asked again.
    menu().rate_us_panel->setActive(false);
    menu().exit_rate();
    EXPECT_TRUE(quit());
    EXPECT_FALSE(menu().rate_us_panel->activeSelf());
}

TEST_F(AdsAndPromptsTest, ADeclinedRatingQuitsAtOnceAfterTheAdRequest) {
    menuScene();
    // Opens the release gate for the exit's ad request. No network has a fill, so the game's own
    // promotion is the visible sign that the request was made.
    game::read_date::dev_release = true;
    prefs().setInt("yes_no_rate_us", 0);
    menu().exit_rate();
    EXPECT_TRUE(promotionShown()) << "the interstitial request came first";
    EXPECT_TRUE(quit());
    EXPECT_FALSE(menu().rate_us_panel->activeSelf());
}

TEST_F(AdsAndPromptsTest, AnAgreedRatingShowsThePromptAtEveryExit) {
    menuScene();
    prefs().setInt("yes_no_rate_us", 1);
    for (int press = 0; press < 2; ++press) {
        menu().rate_us_panel->setActive(false);
        menu().exit_rate();
        EXPECT_TRUE(menu().rate_us_panel->activeSelf());
    }
    EXPECT_FALSE(quit());
    // Declining in the prompt stores the 0 and quits in the same call, with no further press of
    // exit.
    menu().yes_or_no(0);
    EXPECT_EQ(prefs().getInt("yes_no_rate_us"), 0);
    EXPECT_TRUE(quit());
}

TEST_F(AdsAndPromptsTest, TheRateButtonBindsOneActionAndTurnsToMoreGamesWhenDeclined) {
    menuScene();
    auto* check = rt->findObjectOfType<game::rate_us_check>();
    ASSERT_NE(check, nullptr);
    auto* button = check->getComponent<qv::Button>();
    prefs().setInt("yes_no_rate_us", -1);  // as the boot seeds it: never asked
    // Switching the object off and on must not pile up listeners: with one more bound each time, a
    // single press would open the link several times.
    for (int i = 0; i < 3; ++i) {
        check->gameObject()->setActive(false);
        check->gameObject()->setActive(true);
    }
    EXPECT_EQ(button->onClick.listenerCount(), 1u);
    EXPECT_EQ(check->text->text, game::rate_us_check::kRateUs);
    button->press();
    ASSERT_EQ(qv::UrlOpener::opened().size(), 1u);
    EXPECT_EQ(qv::UrlOpener::opened().back(), game::links::rate_us_link.get());

    // The new answer is taken up when the button is switched on again, which must replace the old
    // action and not add a second beside it.
    prefs().setInt("yes_no_rate_us", 0);
    check->gameObject()->setActive(false);
    check->gameObject()->setActive(true);
    EXPECT_EQ(check->text->text, game::rate_us_check::kMoreGames);
    EXPECT_EQ(button->onClick.listenerCount(), 1u);
    button->press();
    ASSERT_EQ(qv::UrlOpener::opened().size(), 2u);
    EXPECT_EQ(qv::UrlOpener::opened().back(), game::links::more_games_link.get());
}

TEST_F(AdsAndPromptsTest, SharingPutsTheTextAndTheStoreAddressOnTheClipboard) {
    menuScene();
    std::string clipboard;
    qv::ShareSheet::setClipboardHook([&](const std::string& text) { clipboard = text; });
    menu().simple_share();
    // The hook writes to a local by reference, so it comes off here, ahead of the first ASSERT,
    // which could end the test early and leave the reference dangling.
    qv::ShareSheet::setClipboardHook({});
    ASSERT_EQ(qv::ShareSheet::shared().size(), 1u);
    const qv::ShareRequest& shared = qv::ShareSheet::shared().front();
    EXPECT_EQ(shared.title, "Quorvane");
    EXPECT_EQ(shared.subject, "Real awesome game");
    EXPECT_EQ(shared.body, "Try this game as a challenge " + game::links::rate_us_link.get());
    // The body check above would also pass with an empty address, since both of its sides would
    // lack it.
    EXPECT_FALSE(game::links::rate_us_link.get().empty());
    EXPECT_EQ(clipboard, shared.body);
    auto* share = rt->findObjectOfType<game::Share>();
    EXPECT_TRUE(share->shared_notice->activeSelf()) << "the menu says so";
    frames(static_cast<int>(share->notice_seconds * 60) + 2);
    EXPECT_FALSE(share->shared_notice->activeSelf());
}

}  // namespace
}  // namespace menustest
