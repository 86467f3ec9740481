#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The plain-text formats of the cross-promotion feed.

// Tokens separated by "," and/or line breaks; empty ones dropped.
std::vector<std::string> feedTokens(std::string_view body);

// The promoted game's package identifier in a store link: what follows the first "=", up to
// the next "&". Empty when the link has none.
std::string packageOfLink(std::string_view link);

// True for a name that may stand as one part of a feed address: letters, digits, '_', '-'
// and '.', never "..". Names from the network that are not such stay out of every address.
bool isAddressPart(std::string_view name);

// True for a store or web link a promotion may open.
bool isPromotionLink(std::string_view link);

// One game's details: its store link and display name ("Enjoy New Game" when only the link
// is given). None for an empty body or a first token that is no store or web link.
struct GameDetails {
    std::string link;
    std::string name;
};
std::optional<GameDetails> parseGameDetails(std::string_view body);

// The country name in a geo-IP answer: the body cut at every ',', ':' and '"', empty pieces
// dropped, piece 4. Empty when there is none.
std::string countryOfLookup(std::string_view body);

}  // namespace game
