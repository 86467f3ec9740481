#include "engine/audio/audio_types.h"

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/register.h"

namespace qv {

void registerAudioTypes() {
    auto& reg = types();
    if (reg.of<AudioSource>()) return;
    reg.addComponent<AudioSource>("AudioSource");
    reg.addComponent<AudioListener>("AudioListener");
}

}  // namespace qv
