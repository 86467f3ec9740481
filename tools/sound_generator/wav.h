#pragma once
#include <string>

#include "tools/sound_generator/synth.h"

namespace sound {

// Writes 16-bit mono PCM at kRate. Returns false (with errno set) when the file fails.
bool writeWav(const std::string& path, const Buffer& samples);
// Reads a 16-bit PCM WAV (any rate, first channel); false when it is not one.
bool readWav(const std::string& path, Buffer& samples, int& rate);

}  // namespace sound
