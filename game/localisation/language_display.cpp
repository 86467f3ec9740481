/*
 * Reads the stored language number and prepares texts for display in a given language, so that
 * callers need no Arabic handling of their own.
 */
#include "game/localisation/language_display.h"

#include "engine/core/runtime.h"
#include "engine/services/prefs.h"
#include "engine/ui/right_to_left.h"

namespace game {

std::string textForLanguage(std::string_view text, int language) {
    if (language == kArabicLanguage) return qv::shapeRightToLeft(text);
    return std::string(text);
}

int storedLanguage() {
    return qv::Prefs::of(qv::Runtime::current()).getInt("language_selected");
}

}  // namespace game
