/*
 * Stores clamped volumes by group name, with an empty name meaning kMaster for both writing and
 * reading.
 */
#include "engine/audio/audio_mixer.h"

#include "engine/math/mathf.h"

namespace qv {

void AudioMixer::setVolume(std::string_view group, float volume) {
    std::string key(group.empty() ? kMaster : group);
    volumes_[key] = mathf::clamp01(volume);
}

float AudioMixer::volume(std::string_view group) const {
    auto it = volumes_.find(group.empty() ? kMaster : group);
    return it == volumes_.end() ? 1.0f : it->second;
}

float AudioMixer::effectiveVolume(std::string_view group) const {
    float master = volume(kMaster);
    // Master is not scaled by itself: 0.5 stays 0.5 instead of becoming 0.25.
    if (group.empty() || group == kMaster) return master;
    return master * volume(group);
}

}  // namespace qv
