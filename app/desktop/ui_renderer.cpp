/*
 * Draws a frame's images and texts as textured triangles, in list order so that later items cover
 * earlier ones. Items append to vertices_, and bind sends the queue off only when the texture
 * changes, so sprites, plain rectangles and the texts packed below the sprites in the atlas can
 * share one draw call. Each item must therefore call bind before it adds vertices. init has to
 * succeed before the first draw.
 */
#include "app/desktop/ui_renderer.h"

#include "app/desktop/text_fit.h"

#include <algorithm>
#include <cmath>

#include "app/desktop/nine_slice.h"
#include "app/desktop/shaders.h"
#include "engine/math/mathf.h"

namespace app {
namespace {

using qv::Color;
using qv::Rect;

}  // namespace

UiRenderer::UiRenderer() : texts_(std::make_unique<TextCache>(fonts_)) {}

UiRenderer::~UiRenderer() {
    // The cache refers to fonts_ and holds a callback into this renderer, so it goes while both
    // are still whole.
    texts_.reset();
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

bool UiRenderer::init(std::string& error) {
    if (!program_.build(shaders::kUiVertex, shaders::kUiFragment, error)) return false;
    if (!fonts_.usable()) {
        error = "no font found (install fonts-dejavu-core)";
        return false;
    }
    atlas_.upload();
    // useArea copies the texture name and sizes, so the atlas is uploaded first. The texts get the
    // full width of the rows from spriteRows() down to the bottom.
    texts_->useArea({atlas_.texture(), atlas_.width(), atlas_.height(), 0, atlas_.spriteRows(),
                     atlas_.width(), atlas_.height() - atlas_.spriteRows()},
                    [this] { flush(); });
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    // The offsets must follow Vertex: two floats of position, two of uv from byte 8 and four of
    // colour from byte 16.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(8));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(16));
    glBindVertexArray(0);
    return true;
}

void UiRenderer::draw(const FrameUi& ui, int width, int height) {
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    // Alpha has its own source factor so that coverage adds up properly: 0.5 drawn over an opaque
    // 1 stays 1, whereas GL_SRC_ALPHA there would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.use();
    glUniform2f(program_.uniform("uScreen"), static_cast<float>(width), static_cast<float>(height));
    glUniform1i(program_.uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    // Other drawing may have changed the binding since the last frame, so the first bind must not
    // be skipped.
    bound_ = 0;
    drawCalls_ = 0;
    for (const UiItem& item : ui.items) {
        if (item.kind == UiItem::Kind::Image)
            image(item.image);
        else
            text(item.text);
    }
    // The last batch has no later texture change to send it off, so it is drawn here, before the
    // caches drop what they no longer need.
    flush();
    texts_->endFrame();
    pictures_.endFrame();
    glDisable(GL_BLEND);
}

void UiRenderer::bind(GLuint texture) {
    // This shortcut relies on bound_ matching GL's real binding, which is why TextCache::render
    // puts the earlier texture back.
    if (texture == bound_) return;
    // The queued vertices belong to the old texture and must be drawn before it is replaced.
    flush();
    bound_ = texture;
    glBindTexture(GL_TEXTURE_2D, texture);
}

// Draws with whatever texture is bound at the moment. An empty queue costs no draw call, so it may
// be called at any point between items.
void UiRenderer::flush() {
    if (vertices_.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    ++drawCalls_;
    vertices_.clear();
}

void UiRenderer::quad(Rect r, Rect uv, Color c) {
    Vertex a{r.x, r.y, uv.x, uv.y, c.r, c.g, c.b, c.a};
    Vertex b{r.x + r.width, r.y, uv.x + uv.width, uv.y, c.r, c.g, c.b, c.a};
    Vertex d{r.x + r.width, r.y + r.height, uv.x + uv.width, uv.y + uv.height, c.r, c.g, c.b, c.a};
    Vertex e{r.x, r.y + r.height, uv.x, uv.y + uv.height, c.r, c.g, c.b, c.a};
    // Two triangles share the diagonal from the top left (a) to the bottom right (d).
    vertices_.insert(vertices_.end(), {a, b, d, a, d, e});
}

void UiRenderer::image(const UiImage& img) {
    if (img.color.a <= 0.001f || img.rect.width <= 0 || img.rect.height <= 0) return;
    if (img.picture && img.picture->width > 0 && img.picture->height > 0) {
        Rect r = img.rect;
        if (img.preserveAspect) {
            float aspect = static_cast<float>(img.picture->width) / img.picture->height;
            // A 200 x 100 picture in a 100 x 100 box is drawn 100 x 50, moved down by 25.
            float w = std::min(r.width, r.height * aspect), h = w / aspect;
            r = {r.x + (r.width - w) / 2, r.y + (r.height - h) / 2, w, h};
        }
        bind(pictures_.texture(img.picture));
        return quad(r, {0, 0, 1, 1}, img.color);
    }
    bind(atlas_.texture());
    // Without a sprite the uv stays on the white texel, so a plain rectangle comes from the same
    // texture and does not break the batch.
    Rect uv = atlas_.whiteTexel();
    bool sprite = !img.sprite.empty() && atlas_.find(img.sprite, uv);
    Rect r = img.rect;
    float amount = img.filled ? qv::mathf::clamp01(img.fillAmount) : 1.0f;
    bool linear = img.fill == qv::FillMethod::Horizontal || img.fill == qv::FillMethod::Vertical;
    if (sprite && IconAtlas::isSliced(img.sprite) && (!img.filled || linear)) {
        // The rectangle is cut first and sliced afterwards, so a partly filled bar keeps both its
        // ends instead of losing one. At 0.25 from the right, a bar 200 wide becomes 50 wide and
        // starts 150 further right. Radial fills cannot be cut this way and go on to the fan
        // below.
        UiImage cut = img;
        if (img.filled && img.fill == qv::FillMethod::Horizontal) {
            cut.rect.width *= amount;
            if (img.fillOrigin == 1) cut.rect.x += r.width - cut.rect.width;
        } else if (img.filled) {
            cut.rect.height *= amount;
            if (img.fillOrigin == 0) cut.rect.y += r.height - cut.rect.height;
        }
        // The corners show a quarter of the cell.
        atlas_.find(img.sprite, 4 * nineSliceCorner(cut.rect), uv);
        return sliced(cut, uv);
    }
    if (sprite && img.preserveAspect) {
        float side = std::min(r.width, r.height);
        r = {r.x + (r.width - side) / 2, r.y + (r.height - side) / 2, side, side};
    }
    // Asked again with the size after fitting, since the first search only told whether the sprite
    // exists.
    if (sprite) atlas_.find(img.sprite, std::max(r.width, r.height), uv);
    if (!img.filled)
        return sprite ? this->sprite(img.sprite, r, uv, img.color) : quad(r, uv, img.color);
    // Position and uv are cut by the same share, so the fill uncovers the picture rather than
    // squeezing it. With origin 1 both are moved to keep the right end.
    if (img.fill == qv::FillMethod::Horizontal) {
        Rect part{r.x, r.y, r.width * amount, r.height};
        Rect puv{uv.x, uv.y, uv.width * amount, uv.height};
        if (img.fillOrigin == 1) {
            part.x = r.x + r.width - part.width;
            puv.x = uv.x + uv.width - puv.width;
        }
        return quad(part, puv, img.color);
    }
    if (img.fill == qv::FillMethod::Vertical) {
        Rect part{r.x, r.y, r.width, r.height * amount};
        Rect puv{uv.x, uv.y, uv.width, uv.height * amount};
        if (img.fillOrigin == 0) {  // from the bottom up
            part.y = r.y + r.height - part.height;
            puv.y = uv.y + uv.height - puv.height;
        }
        return quad(part, puv, img.color);
    }
    // The fan must fill the rectangle after preserveAspect, not the one the item came with.
    UiImage fitted = img;
    fitted.rect = r;
    radial(fitted, uv);
}

// A round sprite is drawn as the polygon round its visible part (a disc, or a band for a
// ring), so the clear texels in its corners and inside a ring are not filled at all; the
// buttons' discs are most of the widgets' pixels.
void UiRenderer::sprite(const std::string& name, Rect r, Rect uv, Color c) {
    constexpr int kSides = 16;
    // The polygon's edges touch the circle and its corners stand outside it, by about 2 percent
    // for 16 sides, so nothing of the disc is cut off.
    const float corner = 1 / std::cos(qv::mathf::PI / kSides);  // corner over edge distance
    float outer = 0, inner = 0;
    const float texels = uv.width * static_cast<float>(atlas_.width());
    // The corners must stay within the cell, or they would read neighbouring sprites: an outer
    // radius of 0.48 reaches 0.489 and passes, 0.495 reaches 0.505 and falls back to the quad.
    if (!IconAtlas::roundBounds(name, texels, outer, inner) || outer * corner > 0.5f)
        return quad(r, uv, c);
    auto at = [&](float radius, int i) {
        const float a = static_cast<float>(i) * 2 * qv::mathf::PI / kSides;
        const float fx = 0.5f + radius * corner * std::cos(a),
                    fy = 0.5f + radius * corner * std::sin(a);
        return Vertex{r.x + fx * r.width,
                      r.y + fy * r.height,
                      uv.x + fx * uv.width,
                      uv.y + fy * uv.height,
                      c.r,
                      c.g,
                      c.b,
                      c.a};
    };
    // Radius 0 gives the middle of the cell whatever the angle.
    const Vertex centre = at(0, 0);
    for (int i = 0; i < kSides; ++i) {
        const Vertex a = at(outer, i), b = at(outer, i + 1);
        if (inner <= 0) {
            vertices_.insert(vertices_.end(), {centre, a, b});
            continue;
        }
        // The inner corners lie on the clear circle, not round it.
        const Vertex d = at(inner / corner, i), e = at(inner / corner, i + 1);
        // at multiplies by corner again, so d and e land exactly at the inner radius. The straight
        // lines between them run through the clear middle and take nothing from the band.
        vertices_.insert(vertices_.end(), {a, b, e, a, e, d});
    }
}

// Radial fills sweep from the origin around a pivot: the centre (360), the middle of an edge
// (180) or a corner (90). Angles are on screen (y down), counter-clockwise positive when seen
// with y up; the fan's outer points lie on the rectangle's edge.
void UiRenderer::radial(const UiImage& img, Rect uv) {
    float amount = qv::mathf::clamp01(img.fillAmount);
    if (amount <= 0) return;
    // The origin indexes the tables below, so values outside 0 to 3 are brought into range.
    int origin = std::clamp(img.fillOrigin, 0, 3);
    float px = 0.5f, py = 0.5f, start = 0, total = 360;  // pivot in y-up fractions
    const float lowest[4] = {0, 270, 180, 90};  // first angle of each edge's or corner's range
    if (img.fill == qv::FillMethod::Radial360) {
        const float starts[4] = {270, 0, 90, 180};  // bottom, right, top, left
        start = starts[origin];
    } else if (img.fill == qv::FillMethod::Radial180) {
        const float pivots[4][2] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        px = pivots[origin][0];
        py = pivots[origin][1];
        total = 180;
        // A clockwise fill starts at the far end of the range and runs back: origin 0, half
        // filled, goes from 180 to 90 degrees and covers the left half.
        start = lowest[origin] + (img.clockwise ? total : 0);
    } else {
        const float pivots[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        px = pivots[origin][0];
        py = pivots[origin][1];
        total = 90;
        start = lowest[origin] + (img.clockwise ? total : 0);
    }
    float sweep = amount * total;
    float sign = img.clockwise ? -1.0f : 1.0f;
    Rect r = img.rect;
    auto at = [&](float rel) {
        float a = (start + sign * rel) * qv::mathf::Deg2Rad;
        float dx = std::cos(a), dy = std::sin(a);
        // Finds the nearest side the ray meets. The small thresholds matter when the pivot lies on
        // a side: at 90 degrees the cosine can come out as a tiny negative number, and dividing by
        // it with px at 0 would give a distance of 0 and pull the point back to the pivot.
        float t = 1e9f;
        if (dx > 1e-6f) t = std::min(t, (1 - px) / dx);
        if (dx < -1e-6f) t = std::min(t, -px / dx);
        if (dy > 1e-6f) t = std::min(t, (1 - py) / dy);
        if (dy < -1e-6f) t = std::min(t, -py / dy);
        // The angles count y upwards and the screen downwards, hence the flip.
        float fx = px + dx * t, fy = 1 - (py + dy * t);
        return Vertex{r.x + fx * r.width,    r.y + fy * r.height, uv.x + fx * uv.width,
                      uv.y + fy * uv.height, img.color.r,         img.color.g,
                      img.color.b,           img.color.a};
    };
    std::vector<float> angles;
    // One point every 3 degrees, and then the exact end: a quarter of a full circle gives 0, 3 and
    // so on to 87, then 90, which makes 30 triangles.
    for (float a = 0; a < sweep; a += 3)
        angles.push_back(a);
    angles.push_back(sweep);
    Vertex centre{r.x + px * r.width,   r.y + (1 - py) * r.height,
                  uv.x + px * uv.width, uv.y + (1 - py) * uv.height,
                  img.color.r,          img.color.g,
                  img.color.b,          img.color.a};
    for (size_t i = 0; i + 1 < angles.size(); ++i)
        vertices_.insert(vertices_.end(), {centre, at(angles[i]), at(angles[i + 1])});
}

// Binds nothing itself: image has already bound the atlas that uv refers to.
void UiRenderer::sliced(const UiImage& img, Rect uv) {
    for (const Slice& slice : nineSlices(img.rect, uv))
        quad(slice.rect, slice.uv, img.color);
}

void UiRenderer::text(const UiText& t) {
    if (t.text.empty() || t.color.a <= 0.001f) return;
    int wrap = t.rect.width > 0 ? static_cast<int>(t.rect.width) : 0;
    int size = std::max(1, static_cast<int>(std::lround(t.size)));
    // Best fit measures by rendering each size it tries through the cache. The same sizes are
    // asked for every frame, so they stay cached, and later frames mostly just look them up.
    if (t.bestFitMin > 0 && t.bestFitMax >= t.bestFitMin)
        size = fitText(t, [&](const std::string& text, int s, int w, int& width, int& height) {
                   const TextImage* img = texts_->get(text, s, t.bold, t.outline, w, t.align);
                   if (!img) return false;
                   width = img->width;
                   height = img->height;
                   return true;
               }).size;
    // The unwrapped image is tried first, and the wrapped one is used only when that is more than
    // 2 pixels too wide: in a box 100 wide, 102 stays on one line and 103 is broken. The second
    // get may drop the first image, so its result replaces the pointer.
    const TextImage* img = texts_->get(t.text, size, t.bold, t.outline, 0, t.align);
    if (img && wrap > 0 && img->width > t.rect.width + 2)
        img = texts_->get(t.text, size, t.bold, t.outline, wrap, t.align);
    if (!img) return;
    float w = static_cast<float>(img->width), h = static_cast<float>(img->height);
    float x = t.rect.x;
    // A text slightly wider than its box gets a negative offset and hangs over equally on both
    // sides.
    if (t.align == TextAlign::Center) x = t.rect.x + (t.rect.width - w) / 2;
    if (t.align == TextAlign::Right) x = t.rect.x + t.rect.width - w;
    float y = t.rect.y;
    if (t.vertical == 1) y = t.rect.y + (t.rect.height - h) / 2;
    if (t.vertical == 2) y = t.rect.y + t.rect.height - h;
    // Bound after the last get, because a get may empty the shared area and draw the queue on the
    // way.
    bind(img->texture);
    // Centring can give half pixels, such as 25.5 for a text 50 wide in a box of 101. Rounding
    // keeps one texel on one pixel, which the nearest filter of separate textures needs for sharp
    // letters.
    quad({std::round(x), std::round(y), w, h}, img->uv, t.color);
}

// Measures by rendering into the cache, so it needs GL as drawing does. The size is that of the
// text without a wrap width, broken only at its own newlines and with best fit left aside. On
// false, width and height are untouched.
bool UiRenderer::measure(const UiText& t, int& width, int& height) {
    const TextImage* img =
        texts_->get(t.text, std::max(1, static_cast<int>(t.size)), t.bold, t.outline, 0, t.align);
    if (!img) return false;
    width = img->width;
    height = img->height;
    return true;
}

}  // namespace app
