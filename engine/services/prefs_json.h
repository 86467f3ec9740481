#pragma once
#include <string>
#include <vector>

#include "engine/services/prefs.h"

namespace qv {

// Stored values as a JSON object: {"key": {"kind": "int", "value": 1}, ...}, sorted by key.
std::string prefsAsJson(const std::vector<PrefsEntry>& entries);

}  // namespace qv
