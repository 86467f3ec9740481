/*
 * Plays background voice-overs through the object's audio source: start picks one at random, then
 * a coroutine plays the next in turn after each wait. The random pick does not move counter, so
 * the turn begins from counter's own value. onDisable stops the coroutine.
 */
#include "game/menus/Sounds_Manager_NEW.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace game {

namespace {
// The first pick leaves out the first and the last clip.
constexpr int kFewestVoiceOvers = 3;
}  // namespace

void Sounds_Manager_NEW::start() {
    m_audioSource = qv::Ref<qv::AudioSource>(getComponent<qv::AudioSource>());
    const int count = static_cast<int>(BG_VoiceOvers.size());
    if (count < kFewestVoiceOvers) {
        qv::log::error("Sounds_Manager_NEW on '" + gameObject()->name +
                       "' needs at least 3 voice-overs, has " + std::to_string(count));
        return;
    }
    // With three clips only index 1 is left to pick, hence the minimum checked above.
    play(static_cast<size_t>(runtime().random().range(1, count - 1)));
    routine_ = startCoroutine(voiceOvers());
}

void Sounds_Manager_NEW::onDisable() {
    stopCoroutine(routine_);
}

void Sounds_Manager_NEW::play(size_t index) {
    // Without an audio source the clip is skipped, but the turn still advances.
    if (qv::AudioSource* source = m_audioSource.get()) source->playOneShot(BG_VoiceOvers[index]);
}

qv::Routine Sounds_Manager_NEW::voiceOvers() {
    while (true) {
        co_await qv::waitSeconds(kSecondsBetween);
        // With five clips and counter at its default of 1, the order is 1, 2, 3, 0, 1, 2, 3, 0.
        if (counter == static_cast<int>(BG_VoiceOvers.size()) - 1) counter = 0;
        play(static_cast<size_t>(counter));
        ++counter;
    }
}

void Sounds_Manager_NEW::describe(qv::TypeBuilder<Sounds_Manager_NEW>& t) {
    t.base<qv::Behaviour>();
    t.field("BG_VoiceOvers", &Sounds_Manager_NEW::BG_VoiceOvers)
        .field("m_audioSource", &Sounds_Manager_NEW::m_audioSource)
        .field("counter", &Sounds_Manager_NEW::counter);
}

}  // namespace game
