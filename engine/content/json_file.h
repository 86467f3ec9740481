#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/content/content_error.h"

namespace qv {

using Json = nlohmann::json;

// Reads a JSON file (comments allowed). A missing, unreadable or malformed file is reported
// and gives nothing.
std::optional<Json> readJsonFile(const std::filesystem::path& file, ContentReport& report);

// Reads a whole file as text; nullopt when it cannot be read.
std::optional<std::string> readTextFile(const std::filesystem::path& file);

// A short description of a JSON value for error messages: `string "two"`, `number 2.5`.
std::string describeJson(const Json& value);

}  // namespace qv
