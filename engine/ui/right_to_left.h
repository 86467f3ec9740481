#pragma once
#include <string>
#include <string_view>

namespace qv {

// Arabic text made ready for a left-to-right text drawer: letters joined into their
// presentation forms (lam-alef ligatures included) and each line put in visual order.
struct RightToLeftOptions {
    bool dropDiacritics = true;  // the short-vowel marks (tashkeel)
    bool hindiDigits = true;     // 0-9 written as Arabic-Indic digits
};
std::string shapeRightToLeft(std::string_view utf8, RightToLeftOptions options = {});

// True when the text holds Arabic letters (logical or presentation forms).
bool hasArabicLetters(std::string_view utf8);

}  // namespace qv
