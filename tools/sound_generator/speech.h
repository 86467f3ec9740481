#pragma once
#include <string>

#include "tools/sound_generator/synth.h"

namespace sound {

// True when espeak-ng can be run.
bool speechAvailable();
// Speaks `text` as an announcer would (low, slow, with a short echo), fitted to `seconds`.
// False when espeak-ng fails.
bool renderSpeech(const std::string& text, float seconds, const std::string& scratchWav,
                  Buffer& out);

}  // namespace sound
