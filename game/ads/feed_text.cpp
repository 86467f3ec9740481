/*
 * Cuts downloaded text into values and tests names and links. Nothing here keeps state, and
 * unusable input gives an empty result, false or no value.
 */
#include "game/ads/feed_text.h"

#include <cctype>

#include "engine/services/url_opener.h"

namespace game {

namespace {

// Empty pieces are dropped, so "a,,b" gives two tokens and a line end of two characters counts as
// one break.
std::vector<std::string> split(std::string_view body, std::string_view separators) {
    std::vector<std::string> out;
    std::string token;
    for (char c : body) {
        if (separators.find(c) == std::string_view::npos) {
            token += c;
            continue;
        }
        if (!token.empty()) out.push_back(std::move(token));
        // A moved-from string has no defined content, so it is cleared before reuse.
        token.clear();
    }
    if (!token.empty()) out.push_back(std::move(token));
    return out;
}

}  // namespace

std::vector<std::string> feedTokens(std::string_view body) {
    return split(body, ",\r\n");
}

// For "?id=a.b&x=1" this gives "a.b"; without an "&" the rest of the link is taken.
std::string packageOfLink(std::string_view link) {
    size_t eq = link.find('=');
    if (eq == std::string_view::npos) return {};
    std::string_view rest = link.substr(eq + 1);
    return std::string(rest.substr(0, rest.find('&')));
}

bool isAddressPart(std::string_view name) {
    // Refusing ".." and, below, slashes keeps the name within one step of the path.
    if (name.empty() || name.find("..") != std::string_view::npos) return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != '.')
            return false;
    return true;
}

bool isPromotionLink(std::string_view link) {
    return qv::UrlOpener::allowed(link);
}

std::optional<GameDetails> parseGameDetails(std::string_view body) {
    std::vector<std::string> tokens = feedTokens(body);
    if (tokens.empty() || !isPromotionLink(tokens[0])) return std::nullopt;
    return GameDetails{tokens[0], tokens.size() > 1 ? tokens[1] : "Enjoy New Game"};
}

std::string countryOfLookup(std::string_view body) {
    // For {"a":"b","country":"X"} the pieces are {, a, b, country, X and }, so piece 4 is X. This
    // depends on the order of the keys and on no spaces between them.
    std::vector<std::string> pieces = split(body, ",:\"");
    return pieces.size() > 4 ? pieces[4] : std::string();
}

}  // namespace game
