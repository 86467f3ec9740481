/*
 * Drives the real feed component against a local HTTP server and builds the displays that use what
 * it downloads. A test first decides what the server answers, then calls startFeed(), then
 * settle() to run frames until the downloads are over. The objects handed out live in the current
 * runtime, so restart() leaves earlier pointers and references dangling. The failure list at the
 * end works on the same fixture, with one arrangement for each way of failing.
 */
#pragma once
// A fresh runtime and a loopback feed server for each feed test; the feed settings in the
// test's data folder point at the server.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/services/feed_settings.h"
#include "engine/services/prefs.h"
#include "engine/services/web_requests.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ads/Custom_Interstitial.h"
#include "game/ads/Get_Data_From_Server.h"
#include "game/ads/custom_banner_timer.h"
#include "game/ads/native_icon_ad.h"
#include "game/game_types.h"
#include "tests/services/service_test_support.h"
#include "tests/services/test_http_server.h"
#include "tests/services/test_images.h"

namespace feedtest {

// A plain image of the given size, as PNG or JPEG bytes.
inline std::string image(int w, int h, bool png) {
    // Every byte is 200, alpha included, so tests tell images apart by their width. The cast comes
    // first to make the whole product a size_t.
    const std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4, 200);
    return png ? qvtest::encodePng(w, h, rgba) : qvtest::encodeJpeg(w, h, rgba, 90);
}

// The number ends the package id, so a link found in a slot tells where it came from: 1 to 8
// belong to the full-screen images, 21 to 23 to the three games.
inline std::string promotedLink(int n) {
    return "https://play.google.com/store/apps/details?id=com.publisher.game" + std::to_string(n);
}

class FeedTest : public qvtest::ServicesTest {
  public:
    void SetUp() override {
        // The base set-up comes first because restart() writes the settings into the test's
        // folder.
        qvtest::ServicesTest::SetUp();
        game::registerGameTypes();
        restart();
    }

    // A new runtime and server, with the settings pointing at the server.
    void restart() {
        // The old runtime goes before the server its requests were sent to. The port is known only
        // once the new server exists, so the settings are rewritten each time.
        rt.reset();
        server.reset();
        rt = std::make_unique<qv::Runtime>();
        server = std::make_unique<qvtest::TestHttpServer>();
        pointAt(server->port());
        // Limits are set per runtime, so each new one needs them again. They are low enough for
        // the failure cases to cross: 1000 ms against 300, and a body of 300000 bytes against
        // 200000.
        qv::WebRequests::Limits limits;
        limits.connectTimeoutMs = 300;
        limits.totalTimeoutMs = 300;
        limits.maxBodyBytes = 200000;
        qv::WebRequests::of(*rt).setLimits(limits);
    }
    // Call it before startFeed(), which works from the file as it is then. It can also be called
    // alone, to aim the feed at another port while the server stays up.
    void pointAt(int port) {
        const std::string base = "http://127.0.0.1:" + std::to_string(port) + "/";
        writeFile(dir / qv::FeedSettings::kFileName,
                  "{\"global_server\": \"" + base + "\", \"regional_server\": \"" + base +
                      "\", \"country_lookup\": \"" + base + "geo\"}");
    }

    // The same 17 paths that serveWholeFeed() fills: two lists, the country lookup, eight images,
    // and a page and an icon for each of three games. A page added there belongs here too, or the
    // failure cases would leave it at 404 instead of giving it their own answer.
    std::vector<std::string> feedPaths() const {
        std::vector<std::string> paths = {"/inst/inst_links.html", "/com.quorvane.game/links.html",
                                          "/geo"};
        for (int n = 1; n <= 8; ++n)
            paths.push_back("/inst/" + std::to_string(n) + ".jpg");
        for (const char* game :
             {"arcade/rooftop_runner", "racing/harbour_chase", "puzzle/tile_tumble"})
            for (const char* ext : {".html", ".jpg"})
                paths.push_back(std::string("/") + game + ext);
        return paths;
    }
    void serveEverywhere(const qvtest::Route& r) {
        for (const std::string& p : feedPaths())
            server->route(p, r);
    }
    // Eight full-screen images (image n is 8 + n pixels wide), their links, three games.
    void serveWholeFeed() {
        std::string links;
        // Even numbers are sent as PNG and odd ones as JPEG, all under a .jpg name, so decoding
        // has to go by the bytes. Image 3, for example, is a JPEG 11 pixels wide.
        for (int n = 1; n <= 8; ++n) {
            server->route("/inst/" + std::to_string(n) + ".jpg",
                          {200, image(8 + n, 6, n % 2 == 0)});
            // A line break follows links 3 and 6 and a comma the others, so the list parser meets
            // both separators and a trailing one.
            links += promotedLink(n) + (n % 3 == 0 ? "\n" : ",");
        }
        server->route("/inst/inst_links.html", {200, links});
        server->route(
            "/com.quorvane.game/links.html",
            {200, "games,rooftop_runner-arcade,\nharbour_chase-racing,tile_tumble-puzzle\n"});
        server->route("/arcade/rooftop_runner.html", {200, promotedLink(21) + ",Rooftop Runner"});
        // No name follows the link, which makes the feed use its stock name for this game.
        server->route("/racing/harbour_chase.html", {200, promotedLink(22) + "\n"});
        server->route("/puzzle/tile_tumble.html", {200, promotedLink(23) + ",Tile Tumble"});
        for (const char* icon :
             {"/arcade/rooftop_runner.jpg", "/racing/harbour_chase.jpg", "/puzzle/tile_tumble.jpg"})
            server->route(icon, {200, image(16, 16, false)});
        server->route("/geo",
                      {200, R"({"status":"success","country":"Turkey","countryCode":"TR"})"});
    }

    game::Get_Data_From_Server& startFeed() {
        // Dormant until the package id is set, because the path of the game list is built from it.
        qv::GameObject* go = rt->createDormant("ads");
        auto* feed = go->addComponent<game::Get_Data_From_Server>();
        feed->my_package_id = "com.quorvane.game";
        rt->wake(*go);
        return *feed;
    }

    // Runs frames until no request has been in flight for a second and a half of frames
    // (the feed waits a second between games); false after ten real seconds.
    bool settle() {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        int quiet = 0;
        while (quiet < 90) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            rt->tick();
            // A single busy frame starts the count again, so the gap between two downloads is not
            // taken for the end.
            quiet = qv::WebRequests::of(*rt).inFlight() == 0 ? quiet + 1 : 0;
            // The server and the time limits run in real time; without the pause the frames would
            // race ahead of the answers.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    qv::Prefs& prefs() { return qv::Prefs::of(*rt); }

    // The scene's own games of a display: places 0..5, link "https://d/N", name "Default N".
    static std::vector<std::string> defaultLinks() {
        std::vector<std::string> links;
        for (int n = 0; n <= 5; ++n)
            links.push_back("https://d/" + std::to_string(n));
        return links;
    }
    static std::vector<std::string> defaultNames() {
        std::vector<std::string> names;
        for (int n = 0; n <= 5; ++n)
            names.push_back("Default " + std::to_string(n));
        return names;
    }
    static std::vector<qv::SpriteRef> defaultPictures() {
        return std::vector<qv::SpriteRef>(6, qv::SpriteRef{"coin"});
    }
    qv::Text* textUnder(qv::GameObject* parent, const char* name) {
        return rt->createObject(name, parent->transform())->addComponent<qv::Text>();
    }
    qv::Image* imageUnder(qv::GameObject* parent, const char* name) {
        return rt->createObject(name, parent->transform())->addComponent<qv::Image>();
    }

    // The game's own full-screen promotion with the default games, awake and hidden.
    game::Custom_Interstitial* promotion() {
        qv::GameObject* go = rt->createDormant("promotion");
        auto* ad = go->addComponent<game::Custom_Interstitial>();
        qv::GameObject* panel = rt->createObject("panel", go->transform());
        ad->promotion_panel = qv::Ref<qv::GameObject>(panel);
        ad->inst_bg = qv::Ref<qv::Image>(imageUnder(panel, "picture"));
        ad->inst_images = defaultPictures();
        ad->links = defaultLinks();
        // The references are wired before waking, and one frame runs so that the promotion is
        // ready when a test raises its show event.
        rt->wake(*go);
        rt->tick();
        return ad;
    }
    // The game's own banner with the default games, awake.
    game::custom_banner_timer* banner() {
        qv::GameObject* go = rt->createDormant("banner");
        auto* ad = go->addComponent<game::custom_banner_timer>();
        qv::GameObject* bar = rt->createObject("bar", go->transform());
        ad->banner_obj = qv::Ref<qv::GameObject>(bar);
        ad->icon = qv::Ref<qv::Image>(imageUnder(bar, "icon"));
        ad->game_name = qv::Ref<qv::Text>(textUnder(bar, "name"));
        ad->game_images = defaultPictures();
        ad->game_names = defaultNames();
        ad->games_links = defaultLinks();
        rt->wake(*go);
        return ad;
    }
    // An icon tile with the default games, asleep until woken.
    game::native_icon_ad* tile() {
        qv::GameObject* go = rt->createDormant("tile");
        auto* ad = go->addComponent<game::native_icon_ad>();
        ad->icon = qv::Ref<qv::Image>(imageUnder(go, "icon"));
        ad->game_name = qv::Ref<qv::Text>(textUnder(go, "name"));
        ad->game_images = defaultPictures();
        ad->game_names = defaultNames();
        ad->games_links = defaultLinks();
        return ad;
    }

    std::unique_ptr<qv::Runtime> rt;
    std::unique_ptr<qvtest::TestHttpServer> server;
};

// Every way a configured feed can fail; each arranges a fresh server (after restart()).
struct FailureCase {
    // Also compared in the failure test, where "not an image" gets different checks; rename it in
    // both places.
    const char* name;
    // Runs before startFeed(), so that the feed's first requests already meet the failure.
    std::function<void(FeedTest&)> arrange;
};
inline std::vector<FailureCase> failureCases() {
    return {
        {"404", [](FeedTest&) {}},  // the server knows no page
        {"500",
         [](FeedTest& t) {
             t.serveEverywhere({500, "broken"});
         }},
        {"time-out",
         [](FeedTest& t) {
             t.serveEverywhere({200, "late", 1000});
         }},
        {"refused", [](FeedTest& t) { t.pointAt(qvtest::TestHttpServer::closedPort()); }},
        {"truncated",
         [](FeedTest& t) {
             // The header announces 5000 bytes but only three are sent, so the body ends early.
             t.serveEverywhere({200, "a,b", 0, false, "Content-Length: 5000\r\n"});
         }},
        {"garbage",
         [](FeedTest& t) {
             // Status and transfer are in order here, so only the check of the content can turn
             // this answer down.
             t.serveEverywhere({200, "\x01\x02<html>? ?</html>\xff"});
         }},
        {"over the size limit",
         [](FeedTest& t) {
             t.serveEverywhere({200, std::string(300000, 'x')});
         }},
        {"not an image",
         [](FeedTest& t) {
             // Lists and details stay valid and only the pictures are replaced, which relies on a
             // later route for a path taking over from the earlier one. Links and names therefore
             // do arrive in this case.
             t.serveWholeFeed();
             for (int n = 1; n <= 8; ++n)
                 t.server->route("/inst/" + std::to_string(n) + ".jpg", {200, "GIF89a not really"});
             for (const char* icon : {"/arcade/rooftop_runner.jpg", "/racing/harbour_chase.jpg",
                                      "/puzzle/tile_tumble.jpg"})
                 t.server->route(icon, {200, "JFIF but not"});
         }},
    };
}

}  // namespace feedtest
