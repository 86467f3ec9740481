#pragma once
#include <limits>
#include <string>
#include <vector>

#include "engine/core/reflection.h"

namespace game {

// One named entry of the sound list; each play picks one of its clips at random.
struct AudioItem {
    std::string name;
    float volume = 1;
    float MinTimeBetweenCall = 0;
    bool loop = false;
    std::vector<qv::AudioClipRef> clip;
    // Game time of the last positional play; never played yet counts as long ago.
    float lastTimePlayed = -std::numeric_limits<float>::infinity();

    static void describe(qv::TypeBuilder<AudioItem>& t);
};

}  // namespace game
