#pragma once
#include <functional>
#include <string>

#include "app/desktop/draw_list.h"

namespace app {

// Pixel size of a text drawn at `size`, its lines broken at `wrapWidth` (0: not broken).
using MeasureText =
    std::function<bool(const std::string& text, int size, int wrapWidth, int& width, int& height)>;

struct TextFit {
    int size = 0;       // the size the text is drawn at
    bool fits = false;  // at that size it stays inside its rectangle
};

// The size a widget's text is drawn at: its own size, or with best fit the largest size whose
// broken lines fit the rectangle. Lines break only between words, except in Chinese and
// Japanese, so a word wider than the rectangle does not fit. A line of a script whose font has
// a taller line than the Latin font is as tall as a Latin line.
TextFit fitText(const UiText& text, const MeasureText& measure);

}  // namespace app
