/*
 * Runs WebRequests against a local HTTP server and checks how results come back. Transfers proceed
 * in the background, but completion and callbacks are delivered during Runtime::tick, so the tests
 * start requests and then pump frames until a condition holds. They cover text and image bodies,
 * failure reasons and limits, cancelling by hand or through a destroyed owner, waiting from a
 * coroutine, and shutdown during a transfer. One test without the fixture feeds altered JPEG bytes
 * straight to the image decoder.
 */
#include "engine/services/web_requests.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/behaviour.h"
#include "engine/core/register.h"
#include "engine/core/runtime.h"
#include "engine/services/image_decoding.h"
#include "tests/services/service_test_support.h"
#include "tests/services/test_http_server.h"
#include "tests/services/test_images.h"

using namespace qv;

namespace {

// Waits for a routine's result from inside a component.
class Fetcher : public Behaviour {
  public:
    std::string url, text;
    bool finished = false;
    // Passes itself as the owner, tying the request to this component's lifetime. The local
    // request keeps the response reachable after co_await resumes, and finished is set last so
    // that text is ready when a test sees it.
    Routine fetch() {
        auto request = WebRequests::of(runtime()).getText(url, this);
        co_await request->done();
        text = request->response().text;
        finished = true;
    }
    static void describe(TypeBuilder<Fetcher>& t) { t.base<Behaviour>(); }
};

class WebRequestsTest : public qvtest::ServicesTest {
  protected:
    // Runs frames until `done` holds; false after ten real seconds.
    bool pumpUntil(const std::function<bool()>& done) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The condition is tested before each frame, so one that already holds runs no tick. The
        // short sleep gives the transfer and server threads time to work.
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            rt.tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    // Members are destroyed in reverse order, so the Runtime goes first, while the server its
    // transfers talk to still exists.
    qvtest::TestHttpServer server;
    Runtime rt;
};

TEST_F(WebRequestsTest, TextArrivesOnTheMainThreadAtAFrameStart) {
    server.route("/links.html", {200, "com.game.one-1,com.game.two-2"});
    int calls = 0;
    std::thread::id callbackThread;
    auto request =
        WebRequests::of(rt).getText(server.url("/links.html"), nullptr, [&](const WebResponse& r) {
            ++calls;
            callbackThread = std::this_thread::get_id();
            EXPECT_EQ(r.text, "com.game.one-1,com.game.two-2");
        });
    // Served, but not handed over until a frame starts.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Waits without calling tick, because a frame here would deliver the result and spoil the
    // check below.
    while (server.answered() < 1 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // The server counts an answer once it has sent it; the extra 50 ms lets the client side
    // receive it as well.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(request->isDone());
    EXPECT_EQ(calls, 0);

    ASSERT_TRUE(pumpUntil([&] { return request->isDone(); }));
    EXPECT_EQ(calls, 1);
    // The frames are run by the test's own thread, so the callback must have run there too.
    EXPECT_EQ(callbackThread, std::this_thread::get_id());
    EXPECT_TRUE(request->response().ok());
    EXPECT_EQ(request->response().statusCode, 200);
    EXPECT_EQ(WebRequests::of(rt).inFlight(), 0u);
}

TEST_F(WebRequestsTest, PngAndJpegBodiesDecodeToTextures) {
    // Six pixels in two different rows, so a flipped image would show. The second row has alpha
    // values 40, 80 and 0, which would expose colours that were multiplied by alpha or dropped for
    // transparent pixels.
    const std::vector<uint8_t> pixels = {255, 0,  0,  255, 0,  255, 0,  255, 0,   0,   255, 255,
                                         10,  20, 30, 40,  50, 60,  70, 80,  255, 255, 255, 0};
    server.route("/inst/1.png", {200, qvtest::encodePng(3, 2, pixels)});
    std::vector<uint8_t> orange;
    for (int i = 0; i < 16 * 8; ++i)
        orange.insert(orange.end(), {240, 130, 20, 255});
    server.route("/inst/1.jpg", {200, qvtest::encodeJpeg(16, 8, orange, 95)});

    auto png = WebRequests::of(rt).getImage(server.url("/inst/1.png"));
    auto jpg = WebRequests::of(rt).getImage(server.url("/inst/1.jpg"));
    ASSERT_TRUE(pumpUntil([&] { return png->isDone() && jpg->isDone(); }));

    ASSERT_TRUE(png->response().ok()) << png->response().error;
    ASSERT_TRUE(png->response().texture);
    EXPECT_EQ(png->response().texture->width, 3);
    EXPECT_EQ(png->response().texture->height, 2);
    // PNG is lossless, so the bytes must match exactly.
    EXPECT_EQ(png->response().texture->rgba, pixels);

    ASSERT_TRUE(jpg->response().ok()) << jpg->response().error;
    const auto& t = *jpg->response().texture;
    EXPECT_EQ(t.width, 16);
    EXPECT_EQ(t.height, 8);
    ASSERT_EQ(t.rgba.size(), 16u * 8 * 4);
    // JPEG is lossy, so the colours only need to come within 8 of the originals. It stores no
    // alpha, which must therefore decode as fully opaque.
    EXPECT_NEAR(t.rgba[0], 240, 8);
    EXPECT_NEAR(t.rgba[1], 130, 8);
    EXPECT_NEAR(t.rgba[2], 20, 8);
    EXPECT_EQ(t.rgba[3], 255);
}

TEST(ImageDecodingTest, AJpegHuffmanTableClaimingMoreThan256CodesIsRefused) {
    std::vector<uint8_t> grey(16 * 8 * 4, 128);
    const std::string good = qvtest::encodeJpeg(16, 8, grey, 95);
    std::string error;
    // The unaltered picture must decode first; otherwise the refusals below would prove nothing
    // about the tables.
    ASSERT_TRUE(decodeImage(good, 64, error)) << error;

    // The decoder's table holds 256 codes: one more would be written past it.
    const size_t dht = good.find("\xFF\xC4");
    ASSERT_NE(dht, std::string::npos);
    struct Case {
        const char* name;
        std::string bytes;
    };
    std::string tooMany = good;
    // Sets the counts for code lengths 1 to 14 to 0, for 15 to 2 and for 16 to 255, a total of
    // 257.
    for (size_t k = 1; k <= 16; ++k)
        tooMany[dht + 4 + k] = static_cast<char>(k == 16 ? 255 : (k == 15 ? 2 : 0));
    // Two extra FF bytes ahead of the first marker, which a decoder may skip as fill. The table
    // check must still find the segment when everything has moved by two bytes.
    std::string afterFill = std::string("\xFF\xFF") + tooMany;
    std::string secondTable = good;
    // A second table in the same segment, behind the first one's values.
    const size_t first = dht + 4;
    // The sum of the 16 counts is the number of value bytes stored behind them, which is needed to
    // step over the first table.
    unsigned codes = 0;
    for (size_t k = 1; k <= 16; ++k)
        codes += static_cast<unsigned char>(good[first + k]);
    // Skips one class and id byte, 16 counts and the values, landing on the next table's class and
    // id byte.
    const size_t second = first + 17 + codes;
    if (second + 17 < good.size() && static_cast<unsigned char>(good[second - 1]) != 0xFF)
        for (size_t k = 1; k <= 16; ++k)
            secondTable[second + k] = static_cast<char>(200);
    for (const Case& c : {Case{"257 codes", tooMany}, Case{"after fill bytes", afterFill},
                          Case{"in a later table", secondTable}}) {
        error.clear();
        EXPECT_FALSE(decodeImage(c.bytes, 64, error)) << c.name;
        EXPECT_NE(error.find("Huffman table"), std::string::npos) << c.name << ": " << error;
    }
}

TEST_F(WebRequestsTest, FailuresAreFlaggedWithAReason) {
    server.route("/slow", {200, "late", 3000});
    server.route("/big", {200, std::string(5000, 'x')});
    // Without a Content-Length the size is unknown in advance, so the limit has to be applied to
    // the bytes as they arrive.
    server.route("/big-unannounced", {200, std::string(5000, 'x'), 0, false});
    server.route("/not-an-image.jpg", {200, "<html>sorry</html>"});
    server.route("/to-file", {302, "", 0, true, "Location: file:///etc/passwd\r\n"});
    // The 300 by 1 picture has 1200 bytes of pixels and stays under the body limit, so it is the
    // 256 pixel side limit that refuses it.
    server.route("/huge-image.png",
                 {200, qvtest::encodePng(300, 1, std::vector<uint8_t>(1200, 7))});
    // Tight limits keep the test short: 300 ms against a 3000 ms answer, and 4096 bytes against
    // bodies of 5000. They are set before any request starts.
    WebRequests::Limits limits;
    limits.totalTimeoutMs = 300;
    limits.maxBodyBytes = 4096;
    limits.maxImageSide = 256;
    WebRequests::of(rt).setLimits(limits);

    struct Case {
        const char* name;
        std::string url;
        bool image;
        bool networkError, httpError;
        long status;
        std::string errorPart;
    };
    // An HTTP error status sets only isHttpError. The other failures set isNetworkError, even when
    // a status had already arrived: an oversized body keeps its 200 and the refused redirect its
    // 302.
    const std::vector<Case> cases = {
        {"missing page", server.url("/missing"), false, false, true, 404, "HTTP error 404"},
        {"refused connection", "http://127.0.0.1:" + std::to_string(server.closedPort()) + "/",
         false, true, false, 0, "onnect"},
        {"slow server", server.url("/slow"), false, true, false, 0, "timed out"},
        {"body over the limit", server.url("/big"), false, true, false, 200,
         "larger than the limit"},
        {"unannounced body over the limit", server.url("/big-unannounced"), false, true, false, 200,
         "larger than the limit"},
        {"text as an image", server.url("/not-an-image.jpg"), true, true, false, 200,
         "not a PNG or JPEG"},
        {"image over the size limit", server.url("/huge-image.png"), true, true, false, 200,
         "larger than 256 pixels"},
        {"redirect to a local file", server.url("/to-file"), false, true, false, 302, ""},
    };
    // The requests run side by side and are stored in the order of cases, so the same index finds
    // both in the checks below.
    std::vector<std::shared_ptr<WebRequest>> requests;
    for (const auto& c : cases)
        requests.push_back(c.image ? WebRequests::of(rt).getImage(c.url)
                                   : WebRequests::of(rt).getText(c.url));
    ASSERT_TRUE(pumpUntil([&] {
        for (auto& r : requests)
            if (!r->isDone()) return false;
        return true;
    }));
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const auto& r = requests[i]->response();
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.isNetworkError, cases[i].networkError);
        EXPECT_EQ(r.isHttpError, cases[i].httpError);
        EXPECT_EQ(r.statusCode, cases[i].status);
        EXPECT_NE(r.error.find(cases[i].errorPart), std::string::npos) << r.error;
        EXPECT_FALSE(r.texture);
    }
}

TEST_F(WebRequestsTest, ARequestOfADestroyedComponentIsCancelled) {
    server.route("/slow", {200, "late", 300});
    auto* owner = rt.createObject("feed")->addComponent<Behaviour>();
    int calls = 0;
    auto request = WebRequests::of(rt).getText(server.url("/slow"), owner,
                                               [&](const WebResponse&) { ++calls; });
    // One frame passes before the owner is destroyed, and the next one lets the Runtime act on the
    // destruction, all well inside the server's 300 ms delay.
    rt.tick();
    rt.destroy(owner->gameObject());
    rt.tick();
    // Give the transfer time to end either way, then keep running frames.
    ASSERT_TRUE(pumpUntil([&] { return WebRequests::of(rt).inFlight() == 0; }));
    // A callback delivered late would show up in these extra frames.
    for (int i = 0; i < 5; ++i)
        rt.tick();
    EXPECT_EQ(calls, 0);
    // A cancelled request also counts as done and as a network error, so code waiting on it
    // doesn't hang or take it for a success.
    EXPECT_TRUE(request->cancelled());
    EXPECT_TRUE(request->isDone());
    EXPECT_TRUE(request->response().isNetworkError);
}

TEST_F(WebRequestsTest, CancelStopsTheCallback) {
    server.route("/slow", {200, "late", 200});
    int calls = 0;
    auto request = WebRequests::of(rt).getText(server.url("/slow"), nullptr,
                                               [&](const WebResponse&) { ++calls; });
    // Cancelled before any frame has run, so the callback can't have been called yet.
    request->cancel();
    ASSERT_TRUE(pumpUntil([&] { return WebRequests::of(rt).inFlight() == 0; }));
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(request->response().error, "Request cancelled");
}

TEST_F(WebRequestsTest, ARoutineCanWaitForARequest) {
    // The component type is registered before an object gets a Fetcher.
    types().addComponent<Fetcher>("Fetcher");
    server.route("/country", {200, "{\"country\":\"Norway\"}"});
    auto* fetcher = rt.createObject("fetcher")->addComponent<Fetcher>();
    fetcher->url = server.url("/country");
    fetcher->startCoroutine(fetcher->fetch());
    // The answer can only be delivered in a frame, so the routine must still be waiting here.
    EXPECT_FALSE(fetcher->finished);
    ASSERT_TRUE(pumpUntil([&] { return fetcher->finished; }));
    EXPECT_EQ(fetcher->text, "{\"country\":\"Norway\"}");
}

TEST_F(WebRequestsTest, ShuttingDownWithATransferInFlightRunsNoCallback) {
    server.route("/slow", {200, "late", 2000});
    // Declared outside the block so that the callback's reference would stay valid even while
    // inner is being destroyed.
    int calls = 0;
    {
        Runtime inner;
        WebRequests::of(inner).getText(server.url("/slow"), nullptr,
                                       [&](const WebResponse&) { ++calls; });
        // Leaving the block destroys inner while the server is still holding its answer back for
        // 2000 ms.
        inner.tick();
    }
    EXPECT_EQ(calls, 0);
}

}  // namespace
