#pragma once
#include "tools/sound_generator/synth.h"

namespace sound {

// A seamless music loop of exactly `seconds`: drums, bass, chords and a lead.
// Variant 1 is the driving fight track, 2 the calmer menu track.
Buffer renderMusic(int variant, float seconds);

}  // namespace sound
