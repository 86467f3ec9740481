#include "app/desktop/text_fit.h"

#include <cmath>
#include <vector>

#include "app/desktop/font_library.h"

namespace app {

namespace {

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
    auto fitsAt = [&](int size) {
        int w = 0, h = 0;
        if (!measure(t.text, size, wrap, w, h)) return false;
        if (w > t.rect.width + 2 || h > t.rect.height + 2) return false;
        for (const std::string& word : words(t.text)) {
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
