// Texts packed into part of a shared texture: each text's texels there are the text as drawn
// alone, a full area is emptied and filled again (told first, so what was queued from it is
// drawn before), and a text too large for the area gets a texture of its own.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/desktop/font_library.h"
#include "app/desktop/gl.h"
#include "app/desktop/text_cache.h"
#include "tests/desktop/window_test.h"

namespace {

// Gives each test an open window, for its GL context, and a transparent texture to act as the
// shared one.
class SharedTextAreaTest : public qvtest::WindowTest<> {
  protected:
    static constexpr int kSide = 256, kTop = 64;  // the area: the texture's rows from 64 down
    SharedTextAreaTest() : WindowTest(320, 240, "text_area") {}

    void SetUp() override {
        WindowTest::SetUp();
        // A skip in the base SetUp only returns from that function, so it has to be checked again
        // here.
        if (IsSkipped()) return;
        app::DesktopOptions options = qvtest::windowOptions("desktop_demo");
        options.width = 320;
        options.height = 240;
        ASSERT_TRUE(open(options));  // for its GL context
        // Zeroed explicitly because a texture created without data has undefined contents, and the
        // first test counts any leftover alpha as a stale text.
        std::vector<uint8_t> clear(kSide * kSide * 4, 0);
        glGenTextures(1, &texture_);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSide, kSide, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     clear.data());
    }
    void TearDown() override {
        // Still 0 if SetUp stopped early. Deleting needs the GL context, so it comes before the
        // base TearDown.
        if (texture_) glDeleteTextures(1, &texture_);
        WindowTest::TearDown();
    }
    std::vector<uint8_t> texels() const {
        std::vector<uint8_t> out(kSide * kSide * 4);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
        return out;
    }
    GLuint texture_ = 0;
};

// A rectangle in texels whose right and bottom edges are exclusive: x = 10, w = 5 covers columns
// 10 to 14.
struct Texels {
    int x, y, w, h;
    bool holds(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h; }
};

TEST_F(SharedTextAreaTest, TextsFillTheAreaThenStartItAgain) {
    app::FontLibrary fonts;
    app::TextCache texts(fonts);
    int reuses = 0;
    // The last four numbers are the area itself: from (0, 64), 256 wide and 192 high.
    texts.useArea({texture_, kSide, kSide, 0, kTop, kSide, kSide - kTop}, [&] { ++reuses; });
    std::vector<Texels> sinceReuse;
    std::string last;
    for (int i = 0; i < 60; ++i) {
        last = "Text " + std::to_string(i);
        // Taken before get, because the call that empties the area also places its own text there.
        // That text must be the first one listed after the clear.
        const int before = reuses;
        const app::TextImage* img = texts.get(last, 20, true, true, 0, app::TextAlign::Left);
        ASSERT_NE(img, nullptr);
        ASSERT_EQ(img->texture, texture_) << last;
        if (reuses != before) sinceReuse.clear();
        // The uv values are fractions of the whole texture, so 0.25 down is row 64; rounding
        // removes the float error.
        const Texels t{static_cast<int>(std::lround(img->uv.x * kSide)),
                       static_cast<int>(std::lround(img->uv.y * kSide)), img->width, img->height};
        EXPECT_EQ(std::lround(img->uv.width * kSide), img->width);
        EXPECT_GE(t.y, kTop) << last;
        EXPECT_LE(t.x + t.w, kSide) << last;
        EXPECT_LE(t.y + t.h, kSide) << last;
        sinceReuse.push_back(t);
    }
    EXPECT_GE(reuses, 1) << "60 texts fill a 256 x 192 area";

    const std::vector<uint8_t> atlas = texels();
    auto at = [&](int x, int y) { return &atlas[(static_cast<size_t>(y) * kSide + x) * 4]; };
    // The last text is there texel for texel.
    SDL_Surface* alone =
        app::renderTextSurface(fonts, last, 20, true, true, 0, app::TextAlign::Left);
    ASSERT_NE(alone, nullptr);
    const Texels& t = sinceReuse.back();
    // The loop below indexes both pictures by this size, so a mismatch has to stop the test here.
    ASSERT_EQ(alone->w, t.w);
    ASSERT_EQ(alone->h, t.h);
    int differ = 0;
    for (int y = 0; y < t.h; ++y)
        for (int x = 0; x < t.w; ++x) {
            // Rows are stepped by pitch, as SDL may pad them beyond w * 4 bytes.
            const uint8_t* want =
                static_cast<const uint8_t*>(alone->pixels) + y * alone->pitch + x * 4;
            for (int c = 0; c < 4; ++c)
                if (at(t.x + x, t.y + y)[c] != want[c]) ++differ;
        }
    SDL_FreeSurface(alone);
    EXPECT_EQ(differ, 0);
    // Everything else in the area is clear: the texts from before the reuse are gone.
    int left = 0;
    // Rows above kTop are outside the area and are not looked at.
    for (int y = kTop; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            bool live = false;
            for (const Texels& s : sinceReuse)
                live = live || s.holds(x, y);
            // Gaps between live texts count too, so a remnant of an older text shows up even
            // there.
            if (!live && at(x, y)[3] != 0) ++left;
        }
    EXPECT_EQ(left, 0) << "texels outside the texts placed since the area was emptied";
}

TEST_F(SharedTextAreaTest, ATextTooLargeForTheAreaGetsATextureOfItsOwn) {
    app::FontLibrary fonts;
    app::TextCache texts(fonts);
    // No reuse callback is given: only one short text goes into the empty area.
    texts.useArea({texture_, kSide, kSide, 0, kTop, kSide, kSide - kTop}, nullptr);
    const app::TextImage* big =
        texts.get("A line far wider than the area", 40, true, true, 0, app::TextAlign::Left);
    ASSERT_NE(big, nullptr);
    EXPECT_NE(big->texture, texture_);
    // The uv spans the full texture, where a text in the shared one gets just a fraction.
    EXPECT_FLOAT_EQ(big->uv.width, 1);
    EXPECT_FLOAT_EQ(big->uv.height, 1);
    // One oversized text must not end the sharing: the next that fits still goes into the area.
    const app::TextImage* small = texts.get("OK", 20, true, true, 0, app::TextAlign::Left);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->texture, texture_);
}

}  // namespace
