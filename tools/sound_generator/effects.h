#pragma once
#include <string>

#include "tools/sound_generator/synth.h"

namespace sound {

// Renders the effect recipe `kind` ("punch", "kick", ...) at exactly `seconds` long.
// `variant` changes pitch and colour so repeated blows do not sound identical.
// Returns false for an unknown recipe.
bool renderEffect(const std::string& kind, int variant, float seconds, Buffer& out);

}  // namespace sound
