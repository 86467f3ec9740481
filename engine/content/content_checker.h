#pragma once
#include <filesystem>

#include "engine/content/content_error.h"

namespace qv {

// Loads every scene, template, asset and settings file under `dir` in a scratch runtime and
// returns every problem found. Creating the runtime resets class-wide state: run it before
// the game's runtime exists.
ContentReport checkContent(const std::filesystem::path& dir);

}  // namespace qv
