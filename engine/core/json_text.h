#pragma once
// JSON text from outside (content, settings, scripts) parsed with limits: a number beyond a
// double's range or nesting deeper than anything we write is an error, not a crash, and no
// caller later recurses through a value deep enough to overflow the stack.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace qv {

// Deeper than any scene, template or setting we author.
constexpr int kMaxJsonDepth = 256;

// Comments are allowed. Nothing, with `problem` set, when the text cannot be used.
inline std::optional<nlohmann::json> parseJsonText(std::string_view text, std::string& problem) {
    bool tooDeep = false;
    // Values below the limit are dropped as they are read, so memory and depth stay bounded.
    auto limit = [&](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        if (depth > kMaxJsonDepth) tooDeep = true;
        return depth <= kMaxJsonDepth;
    };
    const std::string deep = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    try {
        nlohmann::json doc = nlohmann::json::parse(text, limit, true, true);
        if (!tooDeep) return doc;
        problem = deep;
    } catch (const nlohmann::json::exception& e) {
        problem = tooDeep ? deep : e.what();
    }
    return std::nullopt;
}

}  // namespace qv
