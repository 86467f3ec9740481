// feed_pictures: draws the demo feed's pictures: eight full-screen posters (inst/N.jpg) and
// one icon per promoted game (GROUP/GAME.jpg), each in its own colours, as JPEG files.
// Usage: feed_pictures OUTPUT_FOLDER
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace {

struct Rgb {
    float r, g, b;
};

// Linear in t: 0 gives a and 1 gives b. Nothing is clamped here; poster() does that when it turns
// colours into bytes.
Rgb mix(Rgb a, Rgb b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// A sky-to-ground gradient, a sun, rolling hills and a bold frame: enough to tell the games
// apart at a glance.
bool poster(const std::filesystem::path& file, int w, int h, Rgb top, Rgb bottom, Rgb accent,
            int seed) {
    // Widening the width first keeps the product out of int arithmetic.
    std::vector<unsigned char> rgb(static_cast<size_t>(w) * h * 3);
    // The seed places the sun between a quarter and three quarters of the width: seed 1 gives 0.25
    // + 0.5 * 0.37 = 0.435.
    const float sunX = w * (0.25f + 0.5f * ((seed * 37) % 100) / 100.f), sunY = h * 0.35f;
    const float sunR = std::min(w, h) * 0.16f;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Rgb c = mix(top, bottom, static_cast<float>(y) / h);
            float dx = x - sunX, dy = y - sunY;
            if (dx * dx + dy * dy < sunR * sunR) c = mix(c, {1, 0.95f, 0.7f}, 0.85f);
            // Rows count downwards, so a pixel is on the hill when y is greater. The two waves
            // keep the line between 0.58 and 0.82 of the height.
            float hill = h * (0.7f + 0.08f * std::sin(x * 0.02f + seed) +
                              0.04f * std::sin(x * 0.053f + seed * 2.f));
            if (y > hill) c = mix(accent, {0.05f, 0.05f, 0.08f}, (y - hill) / (h - hill + 1));
            // Distance to the nearest border. The frame is w / 60 wide but at least 4 pixels: 16
            // on a 960 wide poster, 4 on a 192 wide icon. It is drawn last so that it covers sky,
            // sun and hills.
            int edge = std::min(std::min(x, w - 1 - x), std::min(y, h - 1 - y));
            if (edge < std::max(4, w / 60)) c = accent;
            unsigned char* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
            // Clamped first, because converting a float that does not fit into an unsigned char is
            // undefined.
            p[0] = static_cast<unsigned char>(std::clamp(c.r, 0.f, 1.f) * 255);
            p[1] = static_cast<unsigned char>(std::clamp(c.g, 0.f, 1.f) * 255);
            p[2] = static_cast<unsigned char>(std::clamp(c.b, 0.f, 1.f) * 255);
        }
    std::filesystem::create_directories(file.parent_path());
    // The writer returns 0 on failure, whereas create_directories() throws.
    return stbi_write_jpg(file.string().c_str(), w, h, 3, rgb.data(), 88) != 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: feed_pictures OUTPUT_FOLDER\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    // Each row holds the top of the sky, its lower end and the accent used for the hills and the
    // frame.
    const Rgb palette[][3] = {
        {{0.2f, 0.4f, 0.8f}, {0.9f, 0.6f, 0.4f}, {0.9f, 0.3f, 0.2f}},
        {{0.1f, 0.1f, 0.3f}, {0.5f, 0.2f, 0.6f}, {0.2f, 0.8f, 0.7f}},
        {{0.5f, 0.8f, 1.0f}, {1.0f, 1.0f, 0.8f}, {0.2f, 0.6f, 0.2f}},
        {{0.9f, 0.5f, 0.2f}, {0.4f, 0.1f, 0.2f}, {1.0f, 0.8f, 0.2f}},
        {{0.1f, 0.3f, 0.3f}, {0.3f, 0.7f, 0.6f}, {0.9f, 0.9f, 0.9f}},
        {{0.3f, 0.1f, 0.1f}, {0.8f, 0.3f, 0.1f}, {0.2f, 0.2f, 0.2f}},
        {{0.6f, 0.7f, 0.9f}, {0.9f, 0.9f, 1.0f}, {0.3f, 0.3f, 0.7f}},
        {{0.1f, 0.2f, 0.1f}, {0.6f, 0.8f, 0.3f}, {0.8f, 0.4f, 0.6f}},
    };
    bool ok = true;
    for (int n = 1; n <= 8; ++n) {
        const Rgb* c = palette[n - 1];
        // The &= still calls poster() after a failure, so one bad file does not stop the rest.
        ok &= poster(out / "inst" / (std::to_string(n) + ".jpg"), 960, 540, c[0], c[1], c[2], n);
    }
    const char* games[] = {"arcade/rooftop_runner", "racing/harbour_chase", "puzzle/tile_tumble",
                           "arcade/sky_courier", "puzzle/lantern_maze"};
    for (int i = 0; i < 5; ++i) {
        // Steps through rows 1, 4, 7, 2 and 5, so no two icons share colours. The seeds 11 to 15
        // also differ from the posters' 1 to 8.
        const Rgb* c = palette[(i * 3 + 1) % 8];
        ok &= poster(out / (std::string(games[i]) + ".jpg"), 192, 192, c[0], c[1], c[2], i + 11);
    }
    if (!ok) std::fprintf(stderr, "feed_pictures: could not write into %s\n", out.c_str());
    return ok ? 0 : 1;
}
