/*
 * Chooses a font file for a piece of text and hands out opened SDL_ttf fonts. scriptOf classifies
 * the text by its code points; the constructor records which of the known font files exist on
 * disk; font then looks up a face for the script and opens it once for each combination of script,
 * size, weight and outline. The library owns the opened fonts, so returned pointers last only as
 * long as it does.
 */
#include "app/desktop/font_library.h"

#include <filesystem>

namespace app {
namespace {

const char* kNoto = "/usr/share/fonts/truetype/noto/";
const char* kNotoCjk = "/usr/share/fonts/opentype/noto/";
const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/";

bool exists(const std::string& path) {
    return std::filesystem::exists(path);
}

// Next code point of UTF-8 text; malformed bytes read as themselves.
char32_t next(std::string_view s, size_t& i) {
    // Needs i below s.size(). The bytes e4 b8 ad give extra 2 and cp 4, which grows to 0x138 and
    // then 0x4e2d. Text cut short ends the loop early.
    unsigned char c = static_cast<unsigned char>(s[i++]);
    int extra = c >= 0xf0 ? 3 : c >= 0xe0 ? 2 : c >= 0xc0 ? 1 : 0;
    char32_t cp = extra == 3 ? c & 0x07 : extra == 2 ? c & 0x0f : extra == 1 ? c & 0x1f : c;
    for (int k = 0; k < extra && i < s.size(); ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3f);
    return cp;
}

}  // namespace

Script scriptOf(std::string_view utf8) {
    bool han = false;
    for (size_t i = 0; i < utf8.size();) {
        char32_t c = next(utf8, i);
        if ((c >= 0x0600 && c <= 0x06ff) || (c >= 0x0750 && c <= 0x077f) ||
            (c >= 0xfb50 && c <= 0xfdff) || (c >= 0xfe70 && c <= 0xfeff))
            return Script::Arabic;
        if ((c >= 0x3040 && c <= 0x30ff) || (c >= 0x31f0 && c <= 0x31ff)) return Script::Japanese;
        // Han characters occur in Japanese too, so they only set a flag and the scan goes on: a
        // later kana still makes the text Japanese.
        if ((c >= 0x4e00 && c <= 0x9fff) || (c >= 0x3400 && c <= 0x4dbf) ||
            (c >= 0x3000 && c <= 0x303f) || (c >= 0xff00 && c <= 0xffef))
            han = true;
    }
    return han ? Script::Chinese : Script::Latin;
}

FontLibrary::FontLibrary() {
    for (const char* f : {"DejaVuSans-Bold.ttf", "DejaVuSans.ttf"})
        if (exists(std::string(kDejaVu) + f)) {
            fallback_ = std::string(kDejaVu) + f;
            break;
        }
    auto pick = [&](Script s, bool bold, std::string file, long index) {
        if (exists(file)) faces_[{static_cast<int>(s), bold}] = {file, index};
    };
    pick(Script::Latin, false, std::string(kNoto) + "NotoSans-Regular.ttf", 0);
    pick(Script::Latin, true, std::string(kNoto) + "NotoSans-Bold.ttf", 0);
    pick(Script::Arabic, false, std::string(kNoto) + "NotoSansArabic-Regular.ttf", 0);
    pick(Script::Arabic, true, std::string(kNoto) + "NotoSansArabic-Bold.ttf", 0);
    // The CJK collection holds the Japanese face first and the simplified Chinese one third.
    pick(Script::Japanese, false, std::string(kNotoCjk) + "NotoSansCJK-Regular.ttc", 0);
    pick(Script::Japanese, true, std::string(kNotoCjk) + "NotoSansCJK-Bold.ttc", 0);
    pick(Script::Chinese, false, std::string(kNotoCjk) + "NotoSansCJK-Regular.ttc", 2);
    pick(Script::Chinese, true, std::string(kNotoCjk) + "NotoSansCJK-Bold.ttc", 2);
}

FontLibrary::~FontLibrary() {
    for (auto& [key, f] : open_)
        if (f) TTF_CloseFont(f);
}

FontLibrary::Face FontLibrary::face(Script script, bool bold) const {
    // The other weight of the same script is preferred to the fallback, which may lack its
    // letters.
    for (bool b : {bold, !bold}) {
        auto it = faces_.find({static_cast<int>(script), b});
        if (it != faces_.end()) return it->second;
    }
    return {fallback_, 0};
}

TTF_Font* FontLibrary::font(Script script, int pixelSize, bool bold, int outline) {
    // The outline is part of the key because it is set on the font object itself; a shared font
    // would change for its other users.
    auto key = std::make_tuple(static_cast<int>(script), pixelSize, bold, outline);
    auto it = open_.find(key);
    if (it != open_.end()) return it->second;
    Face f = face(script, bold);
    TTF_Font* font =
        f.file.empty() ? nullptr : TTF_OpenFontIndex(f.file.c_str(), pixelSize, f.index);
    if (!font && !fallback_.empty()) font = TTF_OpenFont(fallback_.c_str(), pixelSize);
    if (font) {
        TTF_SetFontOutline(font, outline);
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    }
    // A failed open is stored as null too, so later calls do not try the files again.
    open_[key] = font;
    return font;
}

}  // namespace app
