/*
 * Turns logical-order UTF-8 into text that a plain left-to-right drawer can show. The text is
 * decoded to code points, filtered by the options, cut at newlines, shaped and reordered line by
 * line with FriBidi, then encoded again. Lines are handled separately because reordering across a
 * break would move words to another line.
 */
#include "engine/ui/right_to_left.h"

#include <fribidi.h>

#include <algorithm>
#include <vector>

namespace qv {

namespace {

std::vector<FriBidiChar> toCodePoints(std::string_view utf8) {
    // A code point takes at least one byte, so the byte count bounds the length; the buffer is
    // then cut to the number decoded.
    std::vector<FriBidiChar> out(utf8.size() + 1);
    FriBidiStrIndex n = fribidi_charset_to_unicode(
        FRIBIDI_CHAR_SET_UTF8, utf8.data(), static_cast<FriBidiStrIndex>(utf8.size()), out.data());
    out.resize(static_cast<size_t>(n));
    return out;
}

std::string toUtf8(const std::vector<FriBidiChar>& cps) {
    if (cps.empty()) return {};
    // UTF-8 needs at most four bytes per code point, and FriBidi also writes a terminating zero.
    std::string out(cps.size() * 4 + 1, '\0');
    FriBidiStrIndex n = fribidi_unicode_to_charset(
        FRIBIDI_CHAR_SET_UTF8, cps.data(), static_cast<FriBidiStrIndex>(cps.size()), out.data());
    out.resize(static_cast<size_t>(n));
    return out;
}

bool isDiacritic(FriBidiChar c) {
    return (c >= 0x064b && c <= 0x065f) || c == 0x0670;
}

// One line, logical order in, visual order with joined letters out.
std::vector<FriBidiChar> shapeLine(std::vector<FriBidiChar> line) {
    const auto len = static_cast<FriBidiStrIndex>(line.size());
    if (len == 0) return line;
    std::vector<FriBidiCharType> types(line.size());
    std::vector<FriBidiBracketType> brackets(line.size());
    std::vector<FriBidiLevel> levels(line.size());
    std::vector<FriBidiArabicProp> joining(line.size());
    // The order of calls matters: brackets need the types, levels need both, and joining needs the
    // levels. Letters are shaped before the line is reordered, because their forms depend on their
    // logical neighbours.
    fribidi_get_bidi_types(line.data(), len, types.data());
    fribidi_get_bracket_types(line.data(), len, types.data(), brackets.data());
    // Interface texts of the Arabic tables read right to left even when they start with a
    // Latin word or a digit.
    FriBidiParType base = FRIBIDI_PAR_RTL;
    // Zero means failure, and the line then goes back unshaped in logical order.
    if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), len, &base,
                                             levels.data()))
        return line;
    fribidi_get_joining_types(line.data(), len, joining.data());
    fribidi_join_arabic(types.data(), len, levels.data(), joining.data());
    const FriBidiFlags flags = FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC;
    fribidi_shape(flags, levels.data(), len, joining.data(), line.data());
    if (!fribidi_reorder_line(flags, types.data(), len, 0, base, levels.data(), line.data(),
                              nullptr))
        return line;
    // A ligature leaves a filler where its second letter was.
    std::erase(line, FriBidiChar{0xfeff});
    return line;
}

}  // namespace

std::string shapeRightToLeft(std::string_view utf8, RightToLeftOptions options) {
    std::vector<FriBidiChar> logical;
    for (FriBidiChar c : toCodePoints(utf8)) {
        if (options.dropDiacritics && isDiacritic(c)) continue;
        // The digits are consecutive in both ranges, so '3' becomes 0x0663.
        if (options.hindiDigits && c >= '0' && c <= '9') c = 0x0660 + (c - '0');
        logical.push_back(c);
    }
    std::vector<FriBidiChar> visual, line;
    // The extra turn at i == size flushes the last line, which has no newline after it. Empty
    // lines pass through, so the number of newlines is kept.
    for (size_t i = 0; i <= logical.size(); ++i) {
        if (i < logical.size() && logical[i] != '\n') {
            line.push_back(logical[i]);
            continue;
        }
        std::vector<FriBidiChar> shaped = shapeLine(std::move(line));
        visual.insert(visual.end(), shaped.begin(), shaped.end());
        if (i < logical.size()) visual.push_back('\n');
        // The vector was moved from, so it is cleared to a known empty state before reuse.
        line.clear();
    }
    return toUtf8(visual);
}

// The test goes by code ranges, so Arabic-Indic digits and vowel marks count as well as letters.
bool hasArabicLetters(std::string_view utf8) {
    for (FriBidiChar c : toCodePoints(utf8))
        if ((c >= 0x0600 && c <= 0x06ff) || (c >= 0x0750 && c <= 0x077f) ||
            (c >= 0xfb50 && c <= 0xfdff) || (c >= 0xfe70 && c <= 0xfeff))
            return true;
    return false;
}

}  // namespace qv
