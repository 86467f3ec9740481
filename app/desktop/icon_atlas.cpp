/*
 * Draws glyphs and panels as signed distance functions and packs them, in several sizes, into one
 * RGBA picture that becomes a single GL texture. Small shape functions combine into the entries of
 * icons(); the constructor lays out the slots, has drawIcon turn distances into colour and alpha,
 * and records each texture rectangle by name. None of that needs a GL context, so lookups work
 * before upload(), which must run with a context current before the texture can be drawn with. The
 * lookups repeat some sprite names and radii from icons(), so both sides have to change together.
 */
#include "app/desktop/icon_atlas.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace app {
namespace {

struct P {
    float x, y;
};
P operator-(P a, P b) {
    return {a.x - b.x, a.y - b.y};
}
float dot(P a, P b) {
    return a.x * b.x + a.y * b.y;
}
float len(P a) {
    return std::sqrt(dot(a, a));
}

// Signed distances in cell units (0..1, y down): negative inside.
float circle(P p, P c, float r) {
    return len(p - c) - r;
}
float ring(P p, P c, float r, float width) {
    return std::fabs(len(p - c) - r) - width;
}
// `half` includes the rounding: the box is first shrunk by `round`, then the distance is grown
// back by it. With half 0.49 and round 0.24 the corner arcs are centred 0.25 from the middle, and
// the sides still lie at 0.49. Keep `round` no larger than the smaller half extent.
float box(P p, P c, P half, float round) {
    P d{std::fabs(p.x - c.x) - half.x + round, std::fabs(p.y - c.y) - half.y + round};
    P o{std::max(d.x, 0.0f), std::max(d.y, 0.0f)};
    // Outside, the length of `o` is the distance to the side or corner; inside, `o` is zero and
    // the nearer side decides through the larger, negative part of `d`.
    return len(o) + std::min(std::max(d.x, d.y), 0.0f) - round;
}
float segment(P p, P a, P b, float r) {
    P pa = p - a, ba = b - a;
    // The clamp holds the nearest point between the ends, which makes them round. The ends must
    // differ, since their squared distance is the divisor.
    float h = std::clamp(dot(pa, ba) / dot(ba, ba), 0.0f, 1.0f);
    return len(P{pa.x - ba.x * h, pa.y - ba.y * h}) - r;
}
// Keeps the least squared distance to the edges and finds the sign by counting the edges a ray
// from `p` crosses: an odd count means inside, so concave outlines such as the star work. Vertices
// may run either way round and the last joins the first. The list must not be empty, and
// neighbouring vertices must differ.
float polygon(P p, const std::vector<P>& v) {
    float d = dot(p - v[0], p - v[0]);
    float s = 1;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        P e = v[j] - v[i], w = p - v[i];
        float h = std::clamp(dot(w, e) / dot(e, e), 0.0f, 1.0f);
        P b{w.x - e.x * h, w.y - e.y * h};
        d = std::min(d, dot(b, b));
        // One end is compared with >= and the other with <, so a vertex level with `p` counts for
        // one of two edges passing through that height, not both. A level edge never flips the
        // sign. The third test tells on which side of the edge `p` lies.
        bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}
float unite(float a, float b) {
    return std::min(a, b);
}
// Negating `b` turns it inside out, so what is left is the part of `a` outside `b`.
float cut(float a, float b) {
    return std::max(a, -b);
}
// Also clips by a half plane: `0.58f - p.x` is negative right of 0.58, so meeting it keeps that
// side.
float meet(float a, float b) {
    return std::max(a, b);
}

// The round plain shapes, in cell units.
constexpr float kDiscRadius = 0.47f;
constexpr float kRingRadius = 0.42f, kRingHalfWidth = 0.04f;

// Entries list only what differs from a white, outlined glyph. `shape` is also called a little
// outside 0..1, for the gutter, so it has to accept such points.
struct Icon {
    std::string name;
    std::function<float(P)> shape;
    uint8_t r = 255, g = 255, b = 255;
    bool outline = true;
};

float arrow(P p, float angleDeg) {
    // Pointing right, then turned.
    float a = angleDeg * 3.14159265f / 180;
    P c{0.5f, 0.5f}, q = p - c;
    // Turns the sample point back instead of turning the shape. At 90 degrees a point 0.32 below
    // the centre becomes (0.32, 0), the tip at (0.82, 0.5), so with y down the arrow points down.
    P t{q.x * std::cos(a) + q.y * std::sin(a), -q.x * std::sin(a) + q.y * std::cos(a)};
    t = {t.x + 0.5f, t.y + 0.5f};
    float head = polygon(t, {{0.82f, 0.5f}, {0.48f, 0.18f}, {0.48f, 0.82f}});
    // Subtracting 0.02 from a distance grows the shape by that much and rounds its corners;
    // several polygons below do the same.
    return unite(head - 0.02f, box(t, {0.33f, 0.5f}, {0.17f, 0.1f}, 0.04f));
}

float star(P p) {
    std::vector<P> v;
    for (int i = 0; i < 10; ++i) {
        // Starts at -90 degrees, which is up with y down, and steps by 36 degrees. Even steps are
        // tips at radius 0.4, odd ones notches at 0.17. The centre sits at 0.53 because the lower
        // tips reach down only 0.32, which evens out the margins.
        float a = -3.14159265f / 2 + static_cast<float>(i) * 3.14159265f / 5;
        float r = i % 2 ? 0.17f : 0.4f;
        v.push_back({0.5f + r * std::cos(a), 0.53f + r * std::sin(a)});
    }
    return polygon(p, v) - 0.02f;
}

float musicNote(P p) {
    float d = unite(circle(p, {0.3f, 0.74f}, 0.12f), circle(p, {0.7f, 0.66f}, 0.12f));
    d = unite(d, box(p, {0.39f, 0.45f}, {0.035f, 0.3f}, 0.01f));
    d = unite(d, box(p, {0.79f, 0.38f}, {0.035f, 0.28f}, 0.01f));
    return unite(d, segment(p, {0.39f, 0.18f}, {0.79f, 0.1f}, 0.06f));
}

float speaker(P p) {
    float d = box(p, {0.24f, 0.5f}, {0.1f, 0.12f}, 0.02f);
    d = unite(d, polygon(p, {{0.24f, 0.5f}, {0.5f, 0.2f}, {0.5f, 0.8f}}) - 0.02f);
    float waves = unite(ring(p, {0.5f, 0.5f}, 0.16f, 0.035f), ring(p, {0.5f, 0.5f}, 0.3f, 0.035f));
    // Only the parts of the two rings right of x 0.58 remain, as sound waves beside the cone.
    return unite(d, meet(waves, 0.58f - p.x));
}

// The stroke across a muted switch's icon.
float slash(P p) {
    return segment(p, {0.12f, 0.12f}, {0.88f, 0.88f}, 0.06f);
}

// The order here decides the slots in the texture. Names are the lookup keys and must be unique,
// or a later entry would replace the earlier one's rectangles.
std::vector<Icon> icons() {
    std::vector<Icon> list;
    list.push_back({"fist", [](P p) {
                        float d = box(p, {0.5f, 0.58f}, {0.24f, 0.2f}, 0.09f);
                        for (int i = 0; i < 4; ++i)
                            d = unite(d, circle(p, {0.33f + 0.113f * i, 0.38f}, 0.075f));
                        d = cut(d, segment(p, {0.3f, 0.6f}, {0.58f, 0.6f}, 0.018f));
                        for (int i = 1; i < 4; ++i) {
                            // Puts the grooves at x 0.388, 0.501 and 0.614, about midway between
                            // the knuckle circles at 0.33, 0.443, 0.556 and 0.669.
                            float x = 0.275f + 0.113f * i;
                            d = cut(d, segment(p, {x, 0.33f}, {x, 0.5f}, 0.012f));
                        }
                        return unite(d, box(p, {0.45f, 0.85f}, {0.14f, 0.08f}, 0.03f));
                    }});
    list.push_back({"kick", [](P p) {
                        float leg = segment(p, {0.36f, 0.1f}, {0.44f, 0.58f}, 0.1f);
                        float foot = box(p, {0.58f, 0.68f}, {0.24f, 0.1f}, 0.08f);
                        float d = unite(leg, foot);
                        for (int i = 0; i < 3; ++i) {
                            float y = 0.3f + 0.13f * i;
                            d = unite(d, segment(p, {0.06f, y + 0.1f}, {0.18f, y + 0.1f}, 0.025f));
                        }
                        return d;
                    }});
    list.push_back(
        {"shield", [](P p) {
             // A heater shield: two wide arcs meeting in a point, a flat top.
             float d = meet(circle(p, {0.9f, 0.28f}, 0.68f), circle(p, {0.1f, 0.28f}, 0.68f));
             // The arcs cross at x 0.5, y 0.83, which makes the point; this step removes what lies
             // above y 0.13. The cut after it takes out the band where `d` is between -0.1 and
             // -0.07, a line that follows the edge.
             d = meet(d, 0.13f - p.y);
             // An inset rim line, as on a shield's face.
             return cut(d, std::max(d + 0.07f, -d - 0.1f));
         }});
    list.push_back({"jump", [](P p) {
                        float d = polygon(p, {{0.5f, 0.1f}, {0.2f, 0.42f}, {0.8f, 0.42f}}) - 0.02f;
                        d = unite(d, box(p, {0.5f, 0.56f}, {0.1f, 0.16f}, 0.03f));
                        return unite(d, box(p, {0.5f, 0.85f}, {0.32f, 0.05f}, 0.04f));
                    }});
    list.push_back({"coin",
                    [](P p) {
                        float d = circle(p, {0.5f, 0.5f}, 0.4f);
                        // The groove's middle is 0.025 from the coin's metal, less than the 0.035
                        // outline, so it shows as a dark line rather than a clear gap.
                        d = cut(d, ring(p, {0.5f, 0.5f}, 0.3f, 0.025f));
                        return cut(d, box(p, {0.5f, 0.5f}, {0.05f, 0.16f}, 0.03f));
                    },
                    255, 200, 40});
    list.push_back(
        {"heart",
         [](P p) {
             float d = unite(circle(p, {0.34f, 0.38f}, 0.2f), circle(p, {0.66f, 0.38f}, 0.2f));
             return unite(d, polygon(p, {{0.16f, 0.46f}, {0.84f, 0.46f}, {0.5f, 0.86f}}));
         },
         235, 50, 60});
    list.push_back({"pause", [](P p) {
                        return unite(box(p, {0.35f, 0.5f}, {0.1f, 0.3f}, 0.05f),
                                     box(p, {0.65f, 0.5f}, {0.1f, 0.3f}, 0.05f));
                    }});
    list.push_back({"music", musicNote});
    list.push_back({"music_off", [](P p) { return unite(musicNote(p), slash(p)); }});
    list.push_back({"sound", speaker});
    list.push_back({"sound_off", [](P p) { return unite(speaker(p), slash(p)); }});
    list.push_back(
        {"lock", [](P p) {
             float body = box(p, {0.5f, 0.64f}, {0.27f, 0.22f}, 0.05f);
             // Keeps the ring above y 0.45. The two short legs stand at 0.5 - 0.17 and 0.5 + 0.17,
             // under the ring's sides, and run into the body, whose top is at 0.42.
             float shackle = meet(ring(p, {0.5f, 0.42f}, 0.17f, 0.055f), p.y - 0.45f);
             float d = unite(
                 body, unite(shackle, unite(segment(p, {0.33f, 0.42f}, {0.33f, 0.48f}, 0.055f),
                                            segment(p, {0.67f, 0.42f}, {0.67f, 0.48f}, 0.055f))));
             return cut(d, unite(circle(p, {0.5f, 0.6f}, 0.06f),
                                 box(p, {0.5f, 0.7f}, {0.025f, 0.08f}, 0.01f)));
         }});
    list.push_back({"arrow_right", [](P p) { return arrow(p, 0); }});
    list.push_back({"arrow_down", [](P p) { return arrow(p, 90); }});
    list.push_back({"arrow_left", [](P p) { return arrow(p, 180); }});
    list.push_back({"arrow_up", [](P p) { return arrow(p, 270); }});
    // The volume steps of the settings.
    list.push_back({"minus", [](P p) { return box(p, {0.5f, 0.5f}, {0.3f, 0.08f}, 0.04f); }});
    list.push_back({"plus", [](P p) {
                        return unite(box(p, {0.5f, 0.5f}, {0.3f, 0.08f}, 0.04f),
                                     box(p, {0.5f, 0.5f}, {0.08f, 0.3f}, 0.04f));
                    }});
    list.push_back({"star", star, 255, 215, 60});
    list.push_back({"close", [](P p) {
                        return unite(segment(p, {0.25f, 0.25f}, {0.75f, 0.75f}, 0.07f),
                                     segment(p, {0.75f, 0.25f}, {0.25f, 0.75f}, 0.07f));
                    }});
    list.push_back({"play", [](P p) {
                        return polygon(p, {{0.3f, 0.2f}, {0.8f, 0.5f}, {0.3f, 0.8f}}) - 0.03f;
                    }});
    list.push_back(
        {"restart", [](P p) {
             // The inner meet() is negative only in the lower left quarter, so its negation
             // removes that quarter and leaves three. The arrow head is centred at y 0.25, the
             // ring's top (0.52 - 0.27).
             float arc = meet(ring(p, {0.5f, 0.52f}, 0.27f, 0.06f), -meet(p.x - 0.5f, 0.5f - p.y));
             return unite(arc, polygon(p, {{0.5f, 0.1f}, {0.7f, 0.25f}, {0.5f, 0.4f}}));
         }});
    list.push_back(
        {"home", [](P p) {
             float roof = polygon(p, {{0.5f, 0.14f}, {0.88f, 0.48f}, {0.12f, 0.48f}}) - 0.02f;
             float house = box(p, {0.5f, 0.64f}, {0.25f, 0.2f}, 0.02f);
             return cut(unite(roof, house), box(p, {0.5f, 0.74f}, {0.07f, 0.11f}, 0.02f));
         }});
    list.push_back({"sword", [](P p) {
                        float blade = polygon(
                            p, {{0.82f, 0.12f}, {0.86f, 0.16f}, {0.42f, 0.62f}, {0.36f, 0.56f}});
                        float guard = segment(p, {0.28f, 0.52f}, {0.46f, 0.7f}, 0.04f);
                        float grip = segment(p, {0.36f, 0.62f}, {0.2f, 0.78f}, 0.045f);
                        return unite(blade - 0.01f, unite(guard, grip));
                    }});
    list.push_back({"power",
                    [](P p) {
                        return polygon(p, {{0.58f, 0.08f},
                                           {0.24f, 0.55f},
                                           {0.47f, 0.55f},
                                           {0.4f, 0.92f},
                                           {0.78f, 0.42f},
                                           {0.54f, 0.42f}}) -
                               0.01f;
                    },
                    255, 220, 70});
    list.push_back({"medkit", [](P p) {
                        float d = box(p, {0.5f, 0.55f}, {0.34f, 0.28f}, 0.06f);
                        d = unite(d, meet(ring(p, {0.5f, 0.27f}, 0.1f, 0.035f), p.y - 0.3f));
                        return cut(d, unite(box(p, {0.5f, 0.56f}, {0.16f, 0.05f}, 0.01f),
                                            box(p, {0.5f, 0.56f}, {0.05f, 0.16f}, 0.01f)));
                    }});
    // The disc and the ring take their radii from the shared constants because roundBounds answers
    // from the same ones.
    list.push_back({"circle",
                    [](P p) {
                        return circle(p, {0.5f, 0.5f}, kDiscRadius);
                    },
                    255, 255, 255, false});
    list.push_back({"ring",
                    [](P p) {
                        return ring(p, {0.5f, 0.5f}, kRingRadius, kRingHalfWidth);
                    },
                    255, 255, 255, false});
    list.push_back({"rounded",
                    [](P p) {
                        return box(p, {0.5f, 0.5f}, {0.49f, 0.49f}, 0.24f);
                    },
                    255, 255, 255, false});
    list.push_back({"panel", [](P p) { return box(p, {0.5f, 0.5f}, {0.45f, 0.45f}, 0.2f); }});
    // A row of choices (the weapons' names, the store's tabs) draws with a white image colour:
    // the chosen one is gold, like a picked fighter's button, the others slate grey.
    auto tab = [](P p) { return box(p, {0.5f, 0.5f}, {0.49f, 0.49f}, 0.24f); };
    // Both tabs share one shape; the colour is drawn into the texels.
    list.push_back({"tab", tab, 77, 82, 97, false});
    list.push_back({"tab_chosen", tab, 242, 179, 51, false});
    return list;
}

}  // namespace

namespace {

// Clear texels round each copy, so a filtered read at its edge takes in no other sprite.
constexpr int kGutter = 2;

// Draws `icon` as a `cell`-texel square whose top left is at (x0, y0) of `pixels` (`width`
// texels a row), the gutter round it included.
void drawIcon(const Icon& icon, int cell, int x0, int y0, std::vector<uint8_t>& pixels, int width) {
    // One texel in cell units: distances divided by it are in texels, so edges are equally sharp
    // at every copy size.
    const float px = 1.0f / static_cast<float>(cell);
    // The outline is a fixed share of the cell: about 4.5 texels at 128, but only about half a
    // texel at 16.
    const float border = icon.outline ? 0.035f : 0;
    for (int y = -kGutter; y < cell + kGutter; ++y)
        for (int x = -kGutter; x < cell + kGutter; ++x) {
            // Samples at texel centres, hence the half.
            P p{(static_cast<float>(x) + 0.5f) * px, (static_cast<float>(y) + 0.5f) * px};
            float d = icon.shape(p);
            // Coverage ramps over one texel: 1 at half a texel inside the edge, 0.5 on it, 0 at
            // half a texel outside.
            float fill = std::clamp(0.5f - d / px, 0.0f, 1.0f);
            float all = std::clamp(0.5f - (d - border) / px, 0.0f, 1.0f);
            // The caller has to leave kGutter texels free on each side of the cell, or this index
            // would leave the picture or run into a neighbour.
            uint8_t* out = &pixels[static_cast<size_t>(((y0 + y) * width + x0 + x) * 4)];
            // Outline: a dark rim that tinting leaves dark. A plain shape keeps its own
            // colour out into the clear texels round it, so the filtered edge fades to
            // clear, not through a dark rim.
            const float rim = icon.outline ? 1 - fill : 0;
            out[0] = static_cast<uint8_t>(icon.r * (1 - rim) + 25 * rim);
            out[1] = static_cast<uint8_t>(icon.g * (1 - rim) + 20 * rim);
            out[2] = static_cast<uint8_t>(icon.b * (1 - rim) + 30 * rim);
            // The gutter takes the colour but stays clear (a shape may reach past its cell).
            const bool inCell = x >= 0 && y >= 0 && x < cell && y < cell;
            // The outline alone is three quarters opaque (alpha 191) and the glyph fully so;
            // `fill` blends between the two.
            out[3] = inCell ? static_cast<uint8_t>(
                                  255 * (icon.outline ? all * (0.75f + 0.25f * fill) : fill))
                            : 0;
        }
}

}  // namespace

// Works in two passes: all slots are placed first, because the picture's height must be known
// before its pixels are allocated and drawn.
IconAtlas::IconAtlas() {
    const std::vector<Icon> list = icons();
    // Each copy size fills rows of its own, the largest at the top; the first slot of the
    // largest holds opaque white for plain rectangles.
    struct Slot {
        int cell, x, y;
    };
    std::vector<std::vector<Slot>> slots(kCopies);
    int top = 0;
    for (int c = 0; c < kCopies; ++c) {
        // With 32 icons, the 128 copies plus the white slot are 33 cells of pitch 132, 15 to a
        // row, so 3 rows or 396 texels. The smaller copies add 136, 36 and 20, which makes 588
        // rows. Added icons must keep the total within kHeight, as upload() copies it into a
        // texture of that height.
        const int cell = kCell >> c, pitch = cell + 2 * kGutter, perRow = kWidth / pitch;
        const int count = static_cast<int>(list.size()) + (c == 0 ? 1 : 0);
        for (int i = 0; i < count; ++i)
            slots[static_cast<size_t>(c)].push_back(
                {cell, (i % perRow) * pitch + kGutter, top + (i / perRow) * pitch + kGutter});
        // Rounds up to whole rows, so a partly filled row is not shared with the next size.
        top += (count + perRow - 1) / perRow * pitch;
    }
    spriteRows_ = top;
    pixels_.assign(static_cast<size_t>(kWidth * spriteRows_ * 4), 0);
    const Slot white = slots[0][0];
    for (int y = 0; y < white.cell; ++y)
        std::fill_n(&pixels_[static_cast<size_t>(((white.y + y) * kWidth + white.x) * 4)],
                    white.cell * 4, uint8_t{255});
    for (size_t i = 0; i < list.size(); ++i) {
        auto& uvs = copies_[list[i].name];
        for (int c = 0; c < kCopies; ++c) {
            // The largest size is shifted by one because its slot 0 is the white one.
            const Slot s = slots[static_cast<size_t>(c)][i + (c == 0 ? 1 : 0)];
            drawIcon(list[i], s.cell, s.x, s.y, pixels_, kWidth);
            // The rectangle covers the cell without its gutter. It is divided by the full kHeight,
            // not by spriteRows_, since the texture has the full height.
            uvs[static_cast<size_t>(c)] = {
                static_cast<float>(s.x) / kWidth, static_cast<float>(s.y) / kHeight,
                static_cast<float>(s.cell) / kWidth, static_cast<float>(s.cell) / kHeight};
        }
    }
}

// Needs the GL context still current if upload() ran; otherwise there is no texture and GL is not
// called.
IconAtlas::~IconAtlas() {
    if (texture_) glDeleteTextures(1, &texture_);
}

// Meant to run once per atlas, as `texture_` holds a single name for the destructor to delete.
// Leaves the texture bound; `pixels_` stays available afterwards.
void IconAtlas::upload() {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // The free rows start clear; texts are written into them later.
    std::vector<uint8_t> all(static_cast<size_t>(kWidth * kHeight * 4), 0);
    std::copy(pixels_.begin(), pixels_.end(), all.begin());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kWidth, kHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 all.data());
    // GL's default minifying filter expects mipmap levels. This texture has only level 0, so it
    // would be incomplete and could not be sampled without this setting.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// Leaves `uv` as it was when the name is unknown; the other find() does too.
bool IconAtlas::find(const std::string& name, qv::Rect& uv) const {
    auto it = copies_.find(name);
    if (it == copies_.end()) return false;
    uv = it->second[0];
    return true;
}

bool IconAtlas::find(const std::string& name, float pixels, qv::Rect& uv) const {
    auto it = copies_.find(name);
    if (it == copies_.end()) return false;
    int c = 0;
    // Steps down while the next smaller copy is still large enough. For 40 pixels, 64 is enough
    // and 32 is not, so the 64 copy is chosen. Above 64 it stays at the largest, even past 128; at
    // 16 or less it ends at the smallest.
    while (c + 1 < kCopies && static_cast<float>(kCell >> (c + 1)) >= pixels)
        ++c;
    uv = it->second[static_cast<size_t>(c)];
    return true;
}

bool IconAtlas::isSliced(const std::string& name) {
    return name == "rounded" || name == "panel" || name == "tab" || name == "tab_chosen";
}

// The outputs are set only when the result is true.
bool IconAtlas::roundBounds(const std::string& name, float texels, float& outer, float& inner) {
    // A shape's smoothed edge reaches half a texel out, and a filtered read takes in texels
    // up to 1.42 texels away.
    const float reach = 2.0f / std::max(texels, 1.0f);
    if (name == "circle") {
        outer = kDiscRadius + reach;
        inner = 0;
        return true;
    }
    if (name == "ring") {
        outer = kRingRadius + kRingHalfWidth + reach;
        inner = std::max(0.0f, kRingRadius - kRingHalfWidth - reach);
        return true;
    }
    return false;
}

qv::Rect IconAtlas::whiteTexel() const {
    // The middle of the white slot, far from its edges.
    const float x = static_cast<float>(kGutter + kCell / 2);
    return {x / kWidth, x / kHeight, 0, 0};
}

// Sorted by name, as the map is, not in drawing order.
std::vector<std::string> IconAtlas::names() const {
    std::vector<std::string> out;
    for (auto& [name, copies] : copies_)
        out.push_back(name);
    return out;
}

}  // namespace app
