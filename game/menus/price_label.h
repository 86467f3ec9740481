#pragma once
#include <optional>

#include "engine/ui/text.h"

namespace game {

// The coins a price label asks for: its text as a plain whole number. Anything else is logged
// naming the label and gives nothing, so a bad label never buys anything.
std::optional<int> priceOn(const qv::Text* label);

}  // namespace game
