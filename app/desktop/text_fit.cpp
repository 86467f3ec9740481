#include "app/desktop/text_fit.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/desktop/font_library.h"

namespace app {

namespace {

// Letters that rise and fall as far as the Latin font's do.
const char* const kLatinSample = "Hg";

std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> out;
    std::string word;
    for (char c : text) {
        if (c == ' ' || c == '\n') {
            if (!word.empty()) out.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) out.push_back(word);
    return out;
}

}  // namespace

TextFit fitText(const UiText& t, const MeasureText& measure) {
    const int wrap = t.rect.width > 0 ? static_cast<int>(t.rect.width) : 0;
    const std::vector<std::string> all = words(t.text);
    auto fitsAt = [&](int size) {
        int w = 0, h = 0;
        if (!measure(t.text, size, wrap, w, h)) return false;
        // A font whose line is taller than the Latin one (Arabic's is half as tall again) has its
        // lines counted at the Latin line's height: its letters fill no more of the box, and
        // counting its own line best fit drew it a third smaller than the same box's Latin text.
        int lineWidth = 0, line = 0, latinWidth = 0, latin = 0;
        if (!all.empty() && scriptOf(all.front()) != Script::Latin &&
            measure(all.front(), size, 0, lineWidth, line) &&
            measure(kLatinSample, size, 0, latinWidth, latin) && latin > 0 && latin < line)
            h = std::max(1, static_cast<int>(std::lround(static_cast<float>(h) / line))) * latin;
        if (w > t.rect.width + 2 || h > t.rect.height + 2) return false;
        for (const std::string& word : all) {
            Script script = scriptOf(word);
            if (script == Script::Chinese || script == Script::Japanese) continue;
            if (!measure(word, size, 0, w, h) || w > t.rect.width + 2) return false;
        }
        return true;
    };
    TextFit fit;
    fit.size = std::max(1, static_cast<int>(std::lround(t.size)));
    if (t.bestFitMin > 0 && t.bestFitMax >= t.bestFitMin) {
        int lo = t.bestFitMin, hi = t.bestFitMax;
        while (lo < hi) {
            int mid = (lo + hi + 1) / 2;
            if (fitsAt(mid))
                lo = mid;
            else
                hi = mid - 1;
        }
        fit.size = lo;
    }
    fit.fits = fitsAt(fit.size);
    return fit;
}

}  // namespace app
