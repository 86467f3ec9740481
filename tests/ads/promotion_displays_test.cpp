/*
 * Runs the advertising components against a served feed and checks what they display, which links
 * a press opens and when they hide themselves. Most tests set up the server's routes, start the
 * feed, let the downloads settle, then build a component with a fixture helper and step frames. A
 * route that replaces one from serveWholeFeed has to be set after that call and before startFeed,
 * or the feed would read the ordinary page. Opened links are not followed but read back from
 * UrlOpener, whose recording is turned on before the first press.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "engine/core/runtime.h"
#include "engine/services/application.h"
#include "engine/services/feed_settings.h"
#include "engine/services/url_opener.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ads/Ads_Count_Analytics.h"
#include "game/ads/BannerHandlerScript.h"
#include "game/ads/BannerManager.h"
#include "game/ads/Top_new_games.h"
#include "game/ads/custom_ad_panel.h"
#include "game/ads/i_button_listner_script.h"
#include "game/ads/infinite_object.h"
#include "game/ads/interstitial_requests.h"
#include "game/ads/links.h"
#include "game/ads/more_games.h"
#include "game/ads/native_icon_ad.h"
#include "game/ads/open_adv_games.h"
#include "game/ads/timer_counter.h"
#include "tests/ads/feed_fixture.h"

using namespace game;
using feedtest::FeedTest;
using feedtest::promotedLink;

namespace {

// Stands in a feed page wherever a test wants the feed to advertise the game it runs in. The
// displays are expected to skip it and keep what they had.
const char* kOwnLink = "https://play.google.com/store/apps/details?id=com.quorvane.game";

}  // namespace

class PromotionDisplaysTest : public FeedTest {};

TEST_F(PromotionDisplaysTest, TilesTakeDownloadedGamesButNeverThisApp) {
    serveWholeFeed();
    // Comes after serveWholeFeed so that it replaces that page. The body is a link and a name
    // parted by a comma, and the tile must take neither of them.
    server->route("/arcade/rooftop_runner.html", {200, std::string(kOwnLink) + ",Quorvane"});
    startFeed();
    ASSERT_TRUE(settle());
    native_icon_ad* ad = tile();
    // The tile is woken only once the downloads have settled, so it can pick up game 2 at once,
    // without a frame in between.
    rt->wake(*ad->gameObject());
    EXPECT_TRUE(ad->gameObject()->activeInHierarchy());
    EXPECT_EQ(ad->games_links[1], "https://d/1") << "this very app never replaces a default";
    EXPECT_EQ(ad->game_names[1], "Default 1");
    EXPECT_EQ(ad->games_links[2], promotedLink(22));
    EXPECT_EQ(ad->game_names[2], "Enjoy New Game");
    EXPECT_EQ(ad->games_links[3], "https://d/3") << "not downloaded yet";

    // The rotation shows a game 1..5 every 3 s, the feed's picture where it has one.
    for (int frame = 0; frame < 60 * 12; ++frame) {
        // 60 * 12 frames are 12 s, about four turns of the 3 s rotation. The checks run on every
        // frame, so a name and a picture that change on different frames would be caught.
        rt->tick();
        ASSERT_GE(ad->rand, 1);
        ASSERT_LE(ad->rand, 5);
        EXPECT_EQ(ad->game_name->text, ad->game_names[static_cast<size_t>(ad->rand)]);
        // Game 3 was not downloaded at the start but may arrive while the loop runs. Its picture
        // is therefore expected only once its link has left the default, whereas game 2 has one
        // from the beginning.
        EXPECT_EQ(static_cast<bool>(ad->icon->texture),
                  ad->rand == 2 || (ad->rand == 3 && ad->games_links[3] != "https://d/3"));
    }
    qv::UrlOpener::setRecording(true);
    // The rotation may have stopped at any game, so rand is set by hand: open_link follows the
    // game on show, and 2 is the one whose link came from the feed.
    ad->rand = 2;
    ad->open_link();
    ASSERT_FALSE(qv::UrlOpener::opened().empty());
    EXPECT_EQ(qv::UrlOpener::opened().back(), promotedLink(22));
}

TEST_F(PromotionDisplaysTest, TilesKeepTheirDefaultsWhenTheFeedFails) {
    // The page of links itself answers with an error, so the feed has no games to fetch, although
    // a server is configured and the network is up. That is the difference from the cases where
    // the tile hides.
    server->route("/com.quorvane.game/links.html", {500, "down"});
    startFeed();
    ASSERT_TRUE(settle());
    native_icon_ad* ad = tile();
    rt->wake(*ad->gameObject());
    rt->tick();
    EXPECT_TRUE(ad->gameObject()->activeInHierarchy());
    EXPECT_EQ(ad->games_links[2], "https://d/2");
    EXPECT_FALSE(ad->icon->texture);
    // The name is looked up through rand because the rotation, not the test, picks the game. The
    // check holds for whichever default is on show.
    EXPECT_EQ(ad->game_name->text, ad->game_names[static_cast<size_t>(ad->rand)]);
}

// Goes through three separate reasons to hide. Each later one begins with restart(), and no
// pointer from the case before is used after it.
TEST_F(PromotionDisplaysTest, WithoutAFeedOrWithoutInternetTilesHide) {
    native_icon_ad* noFeed = tile();
    rt->wake(*noFeed->gameObject());
    EXPECT_FALSE(noFeed->gameObject()->activeSelf()) << "no feed object at all";

    restart();
    // The settings file has to go before startFeed, so that the feed object exists but finds no
    // server in its settings.
    std::filesystem::remove(dir / qv::FeedSettings::kFileName);
    startFeed();
    native_icon_ad* offline = tile();
    rt->wake(*offline->gameObject());
    EXPECT_FALSE(offline->gameObject()->activeSelf()) << "a feed with no server configured";

    restart();
    serveWholeFeed();
    startFeed();
    // Set after the feed has started and before the tile wakes, so it is the tile's own look at
    // the network that hides it.
    qv::Application::of(*rt).setInternetReachability(qv::NetworkReachability::NotReachable);
    native_icon_ad* unreachable = tile();
    rt->wake(*unreachable->gameObject());
    EXPECT_FALSE(unreachable->gameObject()->activeSelf()) << "no internet";
}

TEST_F(PromotionDisplaysTest, TheFullScreenPromotionShowsTheFeedsPictureAndLink) {
    serveWholeFeed();
    Get_Data_From_Server& feed = startFeed();
    ASSERT_TRUE(settle());
    // One picture has been fetched by the time the feed settles. The places checked below, 1 and
    // then 2, follow from this count.
    ASSERT_EQ(Get_Data_From_Server::inst_counter.get(), 1);
    // Has to exist before the promotion is shown, since the showing is counted and Home_ad_count
    // is read further down.
    rt->createObject("counter")->addComponent<Ads_Count_Analytics>();
    Custom_Interstitial* ad = promotion();
    EXPECT_FALSE(ad->promotion_panel->activeSelf()) << "hidden until asked for";

    // The promotion is opened through the event, as the game would do it, and not by a call on the
    // component.
    On_Show_Custom_Interstitial.invoke();
    ASSERT_TRUE(ad->promotion_panel->activeSelf());
    EXPECT_EQ(ad->random_number_for_links, 1) << "the picture received last";
    EXPECT_EQ(ad->inst_bg->texture, feed.get_inst_image(1));
    // Checked before the link is dereferenced on the next line.
    ASSERT_TRUE(feed.get_inst_link(1));
    EXPECT_EQ(ad->links[1], *feed.get_inst_link(1));
    // Only the place on show is overwritten. Place 2 still has its default here and takes the
    // feed's link at the second showing.
    EXPECT_EQ(ad->links[2], "https://d/2") << "places not shown keep their defaults";
    EXPECT_EQ(prefs().getInt("Home_ad_count"), 1) << "counted as the game's own ad";
    EXPECT_EQ(ad->server_obj.get(), feed.gameObject());

    qv::UrlOpener::setRecording(true);
    // Opens the link of the place on show and closes the panel, so the second showing below starts
    // from a hidden panel.
    ad->open_game();
    ASSERT_FALSE(qv::UrlOpener::opened().empty());
    EXPECT_EQ(qv::UrlOpener::opened().back(), *feed.get_inst_link(1));
    EXPECT_FALSE(ad->promotion_panel->activeSelf());

    // Each showing asks for one more picture, and the next showing has it.
    ASSERT_TRUE(settle());
    EXPECT_EQ(Get_Data_From_Server::inst_counter.get(), 2);
    On_Show_Custom_Interstitial.invoke();
    EXPECT_EQ(ad->random_number_for_links, 2);
    // Without this check the comparison below would also pass if the panel and the feed both had
    // no picture.
    ASSERT_TRUE(feed.get_inst_image(2));
    EXPECT_EQ(ad->inst_bg->texture, feed.get_inst_image(2));
    EXPECT_EQ(ad->links[2], *feed.get_inst_link(2));
}

// Fills the whole list of links with this app, so that there is no other promotion to fall back
// on. The panel must still open, with its default links and its own sprite.
TEST_F(PromotionDisplaysTest, TheFullScreenPromotionNeverShowsThisApp) {
    serveWholeFeed();
    // Eight copies of the link, each followed by a comma, the last one included.
    std::string own;
    for (int n = 1; n <= 8; ++n)
        own += std::string(kOwnLink) + ",";
    server->route("/inst/inst_links.html", {200, own});
    startFeed();
    ASSERT_TRUE(settle());
    Custom_Interstitial* ad = promotion();
    On_Show_Custom_Interstitial.invoke();
    ASSERT_TRUE(ad->promotion_panel->activeSelf());
    // Compares the whole list, so a single place overwritten with the app's own link fails the
    // test.
    EXPECT_EQ(ad->links, defaultLinks());
    EXPECT_FALSE(ad->inst_bg->texture) << "the feed's picture of this very app";
    // The feed's picture is left out together with its link, and the sprite is what remains to be
    // seen on the panel.
    EXPECT_EQ(ad->inst_bg->sprite.name, "coin");
}

// Unlike the tile, the banner is created while the downloads are still under way, so it has to
// pick up games after it has started.
TEST_F(PromotionDisplaysTest, TheOwnBannerTakesTheFeedsGamesAsTheyArrive) {
    serveWholeFeed();
    server->route("/arcade/rooftop_runner.html", {200, std::string(kOwnLink) + ",Quorvane"});
    startFeed();
    custom_banner_timer* ad = banner();  // before anything has arrived
    EXPECT_EQ(ad->gameObject()->tag, "custom_banner_timer");
    // Nothing has settled yet, so every link is still the default. This is the starting point for
    // the changes checked below.
    EXPECT_EQ(ad->games_links, defaultLinks());
    ASSERT_TRUE(settle());
    // Four seconds of frames are more than one 3 s turn, so the banner has moved on at least once
    // since the games arrived.
    for (int frame = 0; frame < 60 * 4; ++frame)
        rt->tick();
    EXPECT_TRUE(ad->banner_obj->activeSelf());
    EXPECT_EQ(ad->games_links[1], "https://d/1") << "this very app never replaces a default";
    EXPECT_EQ(ad->game_names[1], "Default 1");
    EXPECT_EQ(ad->games_links[2], promotedLink(22));
    EXPECT_EQ(ad->game_names[2], "Enjoy New Game");
    EXPECT_EQ(ad->games_links[3], "https://d/3") << "not downloaded";

    // The rotation shows a game 1..5 every 3 s, with the feed's icon where it has one.
    std::set<int> seen;
    // 60 * 40 frames are 40 s, about 13 turns of 3 s, enough to expect game 2 among those seen.
    // Without that check the test could pass without ever showing a downloaded game.
    for (int frame = 0; frame < 60 * 40; ++frame) {
        rt->tick();
        ASSERT_GE(ad->rand, 1);
        ASSERT_LE(ad->rand, 5);
        seen.insert(ad->rand);
        EXPECT_EQ(ad->game_name->text, ad->game_names[static_cast<size_t>(ad->rand)]);
        // Game 3 is not downloaded during this test, so game 2 alone has a picture. In the tile's
        // test game 3 may gain one on the way.
        EXPECT_EQ(static_cast<bool>(ad->icon->texture), ad->rand == 2);
    }
    EXPECT_TRUE(seen.count(2));
    qv::UrlOpener::setRecording(true);
    ad->rand = 2;
    ad->open_link();
    ASSERT_FALSE(qv::UrlOpener::opened().empty());
    EXPECT_EQ(qv::UrlOpener::opened().back(), promotedLink(22));
}

// The panels alternate between hiding and showing, so each expectation sees the banner change and
// cannot pass on the state left by the panel before.
TEST_F(PromotionDisplaysTest, PanelsShowOrHideTheOwnBanner) {
    serveWholeFeed();
    startFeed();
    custom_banner_timer* ad = banner();
    ASSERT_TRUE(ad->banner_obj->activeSelf());
    auto panel = [&](bool hideOnThisPanel, bool assigned) {
        // Created dormant so that both fields are set before wake, which is when the handler acts
        // on the banner.
        qv::GameObject* go = rt->createDormant("panel");
        auto* handler = go->addComponent<BannerHandlerScript>();
        handler->hideOnThisPanel = hideOnThisPanel;
        // When this is left unset the handler looks for the banner by its tag,
        // custom_banner_timer, and logs that it had to.
        if (assigned) handler->banner_script = qv::Ref<custom_banner_timer>(ad);
        rt->wake(*go);
        return go;
    };
    panel(true, true);
    EXPECT_FALSE(ad->banner_obj->activeSelf()) << "a panel that hides it";
    panel(false, false);
    EXPECT_TRUE(ad->banner_obj->activeSelf()) << "found by its tag";
    EXPECT_TRUE(logged("Banner Script has not been assigned to panel, trying to get it from tag"));
    qv::GameObject* hiding = panel(true, false);
    EXPECT_FALSE(ad->banner_obj->activeSelf());
    // The hiding panel is closed before the next one opens, as when the player goes from one panel
    // to another.
    hiding->setActive(false);
    panel(false, true);
    EXPECT_TRUE(ad->banner_obj->activeSelf());

    qv::Application::of(*rt).setInternetReachability(qv::NetworkReachability::NotReachable);
    // The same panel that has just shown the banner now hides it, because the network is checked
    // again each time a panel opens.
    panel(false, true);
    EXPECT_FALSE(ad->banner_obj->activeSelf()) << "no internet";
}

// Runs the promotion and the banner together through the same three reasons to hide that the tiles
// have.
TEST_F(PromotionDisplaysTest, WithoutAFeedOrInternetThePromotionAndTheBannerHide) {
    struct Case {
        const char* name;
        // Runs after restart(), so the lambdas reach rt and the feed of the new run and not those
        // of the case before.
        std::function<void()> arrange;
    };
    const std::vector<Case> cases = {
        {"no feed object", [] {}},
        {"no server configured",
         [this] {
             std::filesystem::remove(dir / qv::FeedSettings::kFileName);
             startFeed();
         }},
        {"no internet",
         [this] {
             serveWholeFeed();
             startFeed();
             qv::Application::of(*rt).setInternetReachability(
                 qv::NetworkReachability::NotReachable);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to come before arrange, which starts the feed in the run that restart() sets up.
        restart();
        c.arrange();
        Custom_Interstitial* full = promotion();
        custom_banner_timer* own = banner();
        // Both displays are asked to show themselves, so staying hidden is a refusal and not just
        // the state they began in.
        On_Show_Custom_Interstitial.invoke();
        BannerManager::instance().Show_Banner();
        // Ten frames give a display that opens late the time to do so before the checks.
        for (int frame = 0; frame < 10; ++frame)
            rt->tick();
        EXPECT_FALSE(full->promotion_panel->activeSelf());
        // The flag is static and belongs to no single promotion. A refused showing must not leave
        // it set.
        EXPECT_FALSE(Custom_Interstitial::custom_ins_started);
        EXPECT_FALSE(own->banner_obj->activeSelf());
    }
}

TEST_F(PromotionDisplaysTest, TheMoreGamesPanelShowsItsPanelsInTurn) {
    // Dormant until the list of panels is filled, because the first panel is already shown on
    // wake.
    qv::GameObject* go = rt->createDormant("more");
    auto* panel = go->addComponent<more_games>();
    std::vector<qv::GameObject*> panels;
    for (int i = 0; i < 3; ++i) {
        panels.push_back(rt->createObject("p" + std::to_string(i), go->transform()));
        panel->games_panels.push_back(qv::Ref<qv::GameObject>(panels.back()));
    }
    // Joins the names of all active panels, so two on show at once would read "p0p1" and fail the
    // comparison.
    auto shown = [&] {
        std::string on;
        for (auto* p : panels)
            if (p->activeSelf()) on += p->name;
        return on;
    };
    rt->wake(*go);
    EXPECT_EQ(shown(), "p0");
    rt->tick();  // its start shows the next one once
    EXPECT_EQ(shown(), "p1");
    std::vector<std::string> order;
    // Each switch off and on moves one panel further and wraps at the end: from p1 the four rounds
    // give p2, p0, p1, p2.
    for (int i = 0; i < 4; ++i) {
        go->setActive(false);
        go->setActive(true);
        order.push_back(shown());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"p2", "p0", "p1", "p2"}));
}

TEST_F(PromotionDisplaysTest, TheCountdownRingEmptiesAndHides) {
    qv::GameObject* go = rt->createDormant("ring");
    auto* ring = go->addComponent<timer_counter>();
    ring->filling_image = qv::Ref<qv::Image>(go->addComponent<qv::Image>());
    qv::GameObject* label = rt->createObject("count", go->transform());
    ring->counter_text = qv::Ref<qv::Text>(label->addComponent<qv::Text>());
    // Two seconds in all. After the first frame about 1/120 of the ring has gone at most, which
    // the tolerance of 0.02 covers.
    ring->total_time = 2;
    rt->wake(*go);
    rt->tick();
    EXPECT_EQ(ring->counter_text->text, "2");
    EXPECT_NEAR(ring->filling_image->fillAmount(), 1, 0.02);
    // With the first frame this makes 61, about 1.02 s of 2, so the ring is near one half. The
    // exact share, 0.49, lies within 0.03.
    for (int f = 0; f < 60; ++f)
        rt->tick();
    EXPECT_EQ(ring->counter_text->text, "1");
    EXPECT_NEAR(ring->filling_image->fillAmount(), 0.5f, 0.03);
    rt->setTimeScale(0);  // real time: a frozen level does not hold the ring
    // Brings the total to 123 frames, 2.05 s, just past the end, so the ring must have hidden
    // itself.
    for (int f = 0; f < 62; ++f)
        rt->tick();
    EXPECT_FALSE(go->activeSelf());
    // Counting down leaves the configured duration as it was, so the next countdown can start from
    // the same 2 s.
    EXPECT_EQ(ring->total_time, 2);
}

// Two components turn a package name into a store link under the same rule: a name that is empty
// or has other characters, such as "x&y=1", opens nothing. The second would otherwise add a
// parameter of its own to the address.
TEST_F(PromotionDisplaysTest, StoreLinksGoThroughTheUrlOpener) {
    qv::UrlOpener::setRecording(true);
    qv::GameObject* go = rt->createObject("buttons");
    auto* open = go->addComponent<open_adv_games>();
    auto* panel = go->addComponent<custom_ad_panel>();
    open->open_link("com.publisher.game7");
    panel->open_link("com.publisher.game8");
    open->open_link("x&y=1");
    panel->open_link("");
    // Four presses and two openings. The size is asserted first because the entries are indexed
    // below.
    ASSERT_EQ(qv::UrlOpener::opened().size(), 2u);
    EXPECT_EQ(qv::UrlOpener::opened()[0],
              "https://play.google.com/store/apps/details?id=com.publisher.game7");
    EXPECT_EQ(qv::UrlOpener::opened()[1],
              "https://play.google.com/store/apps/details?id=com.publisher.game8");
}

TEST_F(PromotionDisplaysTest, KeepAliveAndThePrivacyButton) {
    qv::GameObject* first = rt->createObject("ads");
    first->addComponent<infinite_object>();
    EXPECT_TRUE(first->keepAcrossLoads);
    // Held through a Ref because the object is expected to destroy itself. A plain pointer could
    // not be tested after that.
    qv::Ref<qv::GameObject> second(rt->createObject("ads again"));
    second->addComponent<infinite_object>();
    // The copy may only be gone after a frame, so one is run before looking.
    rt->tick();
    EXPECT_FALSE(second) << "a later copy removes itself";

    auto* listener = rt->createObject("i")->addComponent<i_button_listner_script>();
    listener->i_button_listner();
    EXPECT_TRUE(listener->alter) << "each press flips the button between out and back";
    listener->i_button_listner();
    EXPECT_FALSE(listener->alter);
}

TEST_F(PromotionDisplaysTest, TopNewGamesOpensAFeedGameOrThePublishersPage) {
    qv::UrlOpener::setRecording(true);
    links::more_games_link1 = std::string("https://play.google.com/store/apps/developer?id=Q");
    // The feed offers two games and both are this very app, so there is nothing in it that may be
    // promoted.
    server->route("/inst/inst_links.html", {200, std::string(kOwnLink) + "," + kOwnLink});
    startFeed();
    ASSERT_TRUE(settle());
    qv::GameObject* go = rt->createObject("top");
    auto* top = go->addComponent<Top_new_games>();
    // Lets the component start. With a feed configured it must stay visible, even if that feed has
    // no game it can use.
    rt->tick();
    ASSERT_TRUE(go->activeSelf());
    // Pressed several times, since the choice may differ from press to press. Each one has to end
    // at the publisher's page.
    for (int i = 0; i < 5; ++i)
        top->open_top_new_game();
    for (const std::string& opened : qv::UrlOpener::opened())
        EXPECT_EQ(opened, links::more_games_link1.get()) << "never this very app";

    restart();
    serveWholeFeed();
    startFeed();
    ASSERT_TRUE(settle());
    auto* other = rt->createObject("top")->addComponent<Top_new_games>();
    rt->tick();
    for (int i = 0; i < 20; ++i)
        other->open_top_new_game();
    int promoted = 0;
    // Adds one for each link to a feed game. Publisher pages in the list are not counted, so they
    // do no harm here.
    for (const std::string& opened : qv::UrlOpener::opened())
        promoted += opened.find("com.publisher.game") != std::string::npos;
    // A lower bound and not an exact number: of 20 presses some may go to the publisher's page,
    // but more than 5 must reach a game.
    EXPECT_GT(promoted, 5);

    restart();
    std::filesystem::remove(dir / qv::FeedSettings::kFileName);
    startFeed();
    qv::GameObject* hidden = rt->createObject("top");
    hidden->addComponent<Top_new_games>();
    // The object is still active when created and hides itself only once the component has run.
    rt->tick();
    EXPECT_FALSE(hidden->activeSelf()) << "no feed configured";
}
