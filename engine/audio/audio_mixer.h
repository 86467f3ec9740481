#pragma once
#include <map>
#include <string>
#include <string_view>

namespace qv {

// Volumes of the mixer groups sources send to, by group name (linear, 0..1). Every group
// passes through "Master"; an unknown group plays at full volume.
class AudioMixer {
  public:
    static constexpr std::string_view kMaster = "Master";

    void setVolume(std::string_view group, float volume);
    // The group's own volume (1 when never set).
    float volume(std::string_view group) const;
    // What a source sending to `group` is scaled by: the group's volume times Master's.
    float effectiveVolume(std::string_view group) const;

  private:
    std::map<std::string, float, std::less<>> volumes_;
};

}  // namespace qv
