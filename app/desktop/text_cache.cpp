/*
 * Renders strings through SDL_ttf into textures and keeps them by text and style. On a miss, get
 * has render draw a surface, look for a place in the shared area and upload it there, or into a
 * texture of its own. Whether an entry's texture is the area's decides who may delete it. A
 * pointer from get lasts until its entry is dropped, which endFrame, useArea or a later get that
 * empties the area can do.
 */
#include "app/desktop/text_cache.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "engine/ui/right_to_left.h"

namespace app {

namespace {

// Arabic comes already in drawing order, so its first words stand at the right end: lines are
// filled from the end of the text backwards, the first line holding the last words.
std::string rightToLeftLines(TTF_Font* font, const std::string& text, int wrapWidth) {
    // With room for two words, "c b a" is read as a, b, c and becomes "b a" above "c".
    std::vector<std::string> words;
    for (size_t start = 0; start <= text.size();) {
        size_t space = text.find(' ', start);
        if (space == std::string::npos) space = text.size();
        words.push_back(text.substr(start, space - start));
        start = space + 1;
    }
    std::vector<std::string> lines;
    std::string line;
    for (auto it = words.rbegin(); it != words.rend(); ++it) {
        std::string wider = line.empty() ? *it : *it + " " + line;
        int w = 0, h = 0;
        // A word too wide by itself still gets a line, since an empty line takes any word; if
        // measuring fails, the line simply goes on.
        if (!line.empty() && TTF_SizeUTF8(font, wider.c_str(), &w, &h) == 0 && w > wrapWidth) {
            lines.push_back(line);
            line = *it;
        } else {
            line = wider;
        }
    }
    lines.push_back(line);
    std::string out;
    for (const std::string& l : lines)
        out += (out.empty() ? "" : "\n") + l;
    return out;
}

}  // namespace

TextCache::~TextCache() {
    // Entries in the shared area are skipped, as that texture was handed in through useArea. The
    // GL context must still be current.
    for (auto& [key, e] : entries_)
        if (ownsTexture(e.image)) glDeleteTextures(1, &e.image.texture);
}

void TextCache::useArea(const TextArea& area, std::function<void()> beforeReuse) {
    // This must run before area_ changes: ownsTexture compares with the current area, so old area
    // entries would afterwards pass for owned ones and their shared texture would be deleted.
    dropAreaTexts();
    area_ = area;
    packer_ = ShelfPacker(area.width, area.height);
    beforeReuse_ = std::move(beforeReuse);
}

void TextCache::dropAreaTexts() {
    for (auto it = entries_.begin(); it != entries_.end();)
        it = ownsTexture(it->second.image) ? std::next(it) : entries_.erase(it);
    packer_.clear();
}

bool TextCache::placeInArea(int width, int height, ShelfPacker::Spot& at) {
    if (!area_.texture) return false;
    // Larger than a third of the area: it would soon push everything else out.
    if (width > area_.width || height > area_.height / 3) return false;
    if (packer_.place(width, height, at)) return true;
    if (beforeReuse_) beforeReuse_();
    // Safe for the get that led here, because it adds its entry only after render returns.
    dropAreaTexts();
    // Texels left by the dropped texts would be read at the edges of new ones.
    std::vector<uint8_t> clear(static_cast<size_t>(area_.width * area_.height * 4), 0);
    glBindTexture(GL_TEXTURE_2D, area_.texture);
    // The cleared buffer has no padding between rows; render sets the row length for its own
    // surface after this call.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexSubImage2D(GL_TEXTURE_2D, 0, area_.x, area_.y, area_.width, area_.height, GL_RGBA,
                    GL_UNSIGNED_BYTE, clear.data());
    return packer_.place(width, height, at);
}

const TextImage* TextCache::get(const std::string& text, int pixelSize, bool bold, bool outline,
                                int wrapWidth, TextAlign align) {
    if (text.empty() || pixelSize <= 0) return nullptr;
    // Colour is not in the key because tinting happens at drawing, so one image serves every
    // colour. Wrap width and alignment are, as they change the pixels.
    Key key{text, pixelSize, bold, outline, wrapWidth, static_cast<int>(align)};
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        TextImage img = render(text, pixelSize, bold, outline, wrapWidth, align);
        // A failure is not stored, so the next call tries again.
        if (!img.texture) return nullptr;
        it = entries_.emplace(key, Entry{img, frame_}).first;
    }
    it->second.lastUsed = frame_;
    return &it->second.image;
}

void TextCache::endFrame() {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        // An entry last asked for in frame 10 goes when frame_ reaches 191. If it lay in the
        // shared area, its place stays taken until the whole area is emptied.
        if (frame_ - it->second.lastUsed > 180) {
            if (ownsTexture(it->second.image)) glDeleteTextures(1, &it->second.image.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

SDL_Surface* renderTextSurface(FontLibrary& fonts, const std::string& text, int pixelSize,
                               bool bold, bool outline, int wrapWidth, TextAlign align) {
    Script script = scriptOf(text);
    // Size 36 gives a border of 3 pixels, and sizes below 24 give 1.
    int border = outline ? std::max(1, pixelSize / 12) : 0;
    TTF_Font* fill = fonts.font(script, pixelSize, bold, 0);
    // If this font does not open, the text is still drawn, without its outline.
    TTF_Font* edge = outline ? fonts.font(script, pixelSize, bold, border) : nullptr;
    if (!fill) return nullptr;
    // Only wrapped Arabic without line breaks of its own is broken here; SDL_ttf would fill the
    // lines from the wrong end. Other text is left to its wrapping.
    const std::string laidOut =
        wrapWidth > 0 && text.find('\n') == std::string::npos && qv::hasArabicLetters(text)
            ? rightToLeftLines(fill, text, wrapWidth)
            : text;
    int wrapped = align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                  : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                              : TTF_WRAPPED_ALIGN_CENTER;
    auto draw = [&](TTF_Font* f, SDL_Color c) {
        // Alignment is kept in the font rather than passed to the render call, so it is set before
        // each drawing.
        TTF_SetFontWrappedAlign(f, wrapped);
        SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(
            f, laidOut.c_str(), c, static_cast<Uint32>(std::max(wrapWidth, 0)));
        if (!s) return s;
        // RGBA32 means the bytes lie in the order R, G, B, A on any machine, which is what the
        // GL_RGBA uploads read.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
        return rgba;
    };
    SDL_Surface* front = draw(fill, {255, 255, 255, 255});
    if (!front) return nullptr;
    SDL_Surface* out = front;
    if (edge) {
        SDL_Surface* back = draw(edge, {20, 16, 28, 255});
        if (back) {
            SDL_SetSurfaceBlendMode(front, SDL_BLENDMODE_BLEND);
            // The outlined drawing reaches one border further left and up, so the letters are
            // moved by that much to sit in its middle.
            SDL_Rect at{border, border, front->w, front->h};
            SDL_BlitSurface(front, nullptr, back, &at);
            SDL_FreeSurface(front);
            out = back;
        }
    }
    return out;
}

TextImage TextCache::render(const std::string& text, int pixelSize, bool bold, bool outline,
                            int wrapWidth, TextAlign align) {
    SDL_Surface* out = renderTextSurface(fonts_, text, pixelSize, bold, outline, wrapWidth, align);
    if (!out) return {};
    TextImage img;
    img.width = out->w;
    img.height = out->h;
    // The renderer may have quads queued for the texture bound now: keep it bound after.
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    ShelfPacker::Spot at;
    // This may draw the queued quads and bind the area's texture, so the earlier binding has to be
    // read before it.
    const bool shared = placeInArea(out->w, out->h, at);
    // The pitch is in bytes and GL counts pixels of 4 bytes: a pitch of 400 is a row length of
    // 100, whatever the text's width.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, out->pitch / 4);
    if (shared) {
        // Drawn texel for pixel on whole pixels, a filtered read gives the texel itself.
        img.texture = area_.texture;
        const float tw = static_cast<float>(area_.textureWidth);
        const float th = static_cast<float>(area_.textureHeight);
        // A 64 x 32 text at the start of an area at (0, 256) in a 512 x 512 texture gets uv {0,
        // 0.5, 0.125, 0.0625}.
        img.uv = {static_cast<float>(area_.x + at.x) / tw, static_cast<float>(area_.y + at.y) / th,
                  static_cast<float>(out->w) / tw, static_cast<float>(out->h) / th};
        glBindTexture(GL_TEXTURE_2D, area_.texture);
        glTexSubImage2D(GL_TEXTURE_2D, 0, area_.x + at.x, area_.y + at.y, out->w, out->h, GL_RGBA,
                        GL_UNSIGNED_BYTE, out->pixels);
    } else {
        glGenTextures(1, &img.texture);
        glBindTexture(GL_TEXTURE_2D, img.texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, out->w, out->h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     out->pixels);
        // Texts are drawn texel for pixel on whole pixels, where the nearest texel is what a
        // filtered read gives, at a fraction of a software driver's cost.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    // Row length is global GL state; left set, it would skew later uploads that expect unpadded
    // rows.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    SDL_FreeSurface(out);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
    return img;
}

}  // namespace app
