#include <gtest/gtest.h>

#include <string>

#include "engine/ui/right_to_left.h"

using qv::shapeRightToLeft;

namespace {

// The code points of UTF-8 text, for comparing shaped output.
std::u32string codePoints(const std::string& utf8) {
    std::u32string out;
    for (size_t i = 0; i < utf8.size();) {
        unsigned char c = static_cast<unsigned char>(utf8[i++]);
        int extra = c >= 0xf0 ? 3 : c >= 0xe0 ? 2 : c >= 0xc0 ? 1 : 0;
        char32_t cp = extra == 3 ? c & 0x07 : extra == 2 ? c & 0x0f : extra == 1 ? c & 0x1f : c;
        for (int k = 0; k < extra && i < utf8.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i++]) & 0x3f);
        out.push_back(cp);
    }
    return out;
}

}  // namespace

TEST(RightToLeft, LettersJoinIntoPresentationFormsInDrawingOrder) {
    // seen-lam-alef-meem: initial seen, the lam-alef ligature in final form, isolated meem,
    // written out right to left.
    EXPECT_EQ(codePoints(shapeRightToLeft("سلام")), (std::u32string{0xFEE1, 0xFEFC, 0xFEB3}));
    // Two words: each joined, the second word drawn to the left of the first.
    EXPECT_EQ(codePoints(shapeRightToLeft("من لا")), (std::u32string{0xFEFB, ' ', 0xFEE6, 0xFEE3}));
}

TEST(RightToLeft, DiacriticsDropAndDigitsBecomeArabicIndic) {
    // "qayyimna" with a shadda and a fatha: the marks go, the letters stay joined.
    EXPECT_EQ(shapeRightToLeft("قيّمنَا"), shapeRightToLeft("قيمنا"));
    qv::RightToLeftOptions keep;
    keep.dropDiacritics = false;
    EXPECT_NE(shapeRightToLeft("قيّمنَا", keep), shapeRightToLeft("قيمنا", keep));

    // A number keeps its own left-to-right order inside the right-to-left line.
    std::u32string shaped = codePoints(shapeRightToLeft("حزمة 15"));
    ASSERT_GE(shaped.size(), 3u);
    EXPECT_EQ(shaped.substr(0, 2), (std::u32string{0x0661, 0x0665}));
    qv::RightToLeftOptions western;
    western.hindiDigits = false;
    EXPECT_EQ(codePoints(shapeRightToLeft("حزمة 15", western)).substr(0, 2), U"15");
}

TEST(RightToLeft, LatinWordsKeepTheirOrderAndLinesStayInPlace) {
    std::string shaped = shapeRightToLeft("تابعنا على Facebook");
    EXPECT_EQ(shaped.find("Facebook"), 0u) << "the Latin word reads left to right, at the left";
    std::u32string lines = codePoints(shapeRightToLeft("لا\nمن"));
    EXPECT_EQ(lines, (std::u32string{0xFEFB, '\n', 0xFEE6, 0xFEE3}))
        << "each line is ordered on its own, first line first";
    EXPECT_EQ(shapeRightToLeft(""), "");
    EXPECT_EQ(shapeRightToLeft("OK"), "OK");
}

TEST(RightToLeft, ArabicLettersAreRecognisedInBothForms) {
    EXPECT_TRUE(qv::hasArabicLetters("قيمنا"));
    EXPECT_TRUE(qv::hasArabicLetters(shapeRightToLeft("قيمنا")));
    EXPECT_FALSE(qv::hasArabicLetters("RATE US"));
    EXPECT_FALSE(qv::hasArabicLetters("ĐÁNH GIÁ 给我们评分"));
}
