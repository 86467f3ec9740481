/*
 * Reads a price strictly: the whole text must be one non-negative int, and the two failure paths
 * log an error and return no value.
 */
#include "game/menus/price_label.h"

#include <charconv>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace game {

std::optional<int> priceOn(const qv::Text* label) {
    if (!label) {
        qv::log::error("a purchase has no price label");
        return std::nullopt;
    }
    const std::string& text = label->text;
    int price = 0;
    const char* end = text.data() + text.size();
    auto [stop, ec] = std::from_chars(text.data(), end, price);
    // "250" passes and so does "0". "1,200" stops at the comma, " 50" and "+50" fail at the first
    // character, "-5" parses but is negative, and a number too large for int sets ec.
    if (text.empty() || ec != std::errc{} || stop != end || price < 0) {
        qv::log::error("price label '" + label->gameObject()->name +
                       "' does not hold a whole number: \"" + text + "\"");
        return std::nullopt;
    }
    return price;
}

}  // namespace game
