#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/reflection.h"

namespace qv {

// Every known clip by name, filled from a clip list (content/audio/clips.json) so headless
// code knows clip lengths. Process-wide: the list is content, not per-run state.
class AudioClipLibrary {
  public:
    static AudioClipLibrary& instance();

    // Reads a clip list {"clips": [{"name", "length", "file"}, ...]} (comments allowed).
    // On any error nothing is added; every problem is returned, naming the file and entry.
    std::vector<std::string> loadFile(const std::string& path);
    std::vector<std::string> loadText(std::string_view text, const std::string& origin);

    // Adds or replaces one clip.
    void add(AudioClip clip);
    void clear() { clips_.clear(); }

    // Null when no clip has that name.
    const AudioClip* find(std::string_view name) const;
    const AudioClip* find(const AudioClipRef& ref) const { return find(ref.name); }
    // The clip's length in seconds, 0 for an unknown or empty clip.
    float length(const AudioClipRef& ref) const;
    std::vector<const AudioClip*> all() const;

  private:
    std::map<std::string, AudioClip, std::less<>> clips_;
};

}  // namespace qv
