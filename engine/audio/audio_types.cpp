#include "engine/audio/audio_types.h"

#include "engine/audio/audio_clip_library.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/content/assets.h"
#include "engine/core/register.h"

namespace qv {

void registerAudioTypes() {
    auto& reg = types();
    if (reg.of<AudioSource>()) return;
    reg.addComponent<AudioSource>("AudioSource");
    reg.addComponent<AudioListener>("AudioListener");
    // Clip names in content are checked against the clip list, which also gives their lengths.
    Assets::registerCatalogue(
        AssetKind::AudioClip,
        {[](const std::filesystem::path& contentDir) {
             return AudioClipLibrary::instance().loadFile(
                 (contentDir / "audio" / "clips.json").string());
         },
         [](std::string_view name) { return AudioClipLibrary::instance().find(name) != nullptr; }});
}

}  // namespace qv
