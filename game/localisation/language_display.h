#pragma once
#include <string>
#include <string_view>

namespace game {

// The stored language numbers that need special handling.
inline constexpr int kNoLanguage = 0;
inline constexpr int kArabicLanguage = 5;

// A text as the widget of that language shows it: Arabic joined and put in drawing order,
// every other language as it stands.
std::string textForLanguage(std::string_view text, int language);

// The stored language number ("language_selected", 0 when none was chosen).
int storedLanguage();

}  // namespace game
