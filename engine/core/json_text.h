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
std::optional<nlohmann::json> parseJsonText(std::string_view text, std::string& problem);

}  // namespace qv
