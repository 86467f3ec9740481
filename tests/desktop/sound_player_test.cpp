/*
 * Checks what reaches the audio device, not what the engine believes it is playing. Each test
 * builds a runtime with one source, starts it, and hands the runtime to playAndListen, which runs
 * it beside a sound player and returns the peak of the raw samples in the file. An audible clip
 * must give a high peak, a muted source or a silenced mixer group almost none. The clip library is
 * a shared instance, so it is cleared before loading and again after each test.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <vector>

#include "app/desktop/sound_player.h"
#include "engine/audio/audio_clip_library.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_types.h"
#include "engine/core/runtime.h"
#include "tests/test_support.h"

// Plays through SDL's file-writing audio driver and listens to what was written.
namespace {

class SoundPlayerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // SDL reads these variables when it starts its audio, so they must be set before
        // SDL_InitSubSystem.
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "1", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        qv::registerAudioTypes();
        auto& lib = qv::AudioClipLibrary::instance();
        lib.clear();
        ASSERT_TRUE(lib.loadFile(qvtest::sourcePath("content/audio/clips.json")).empty());
    }
    void TearDown() override {
        qv::AudioClipLibrary::instance().clear();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // Runs frames while the device writes, then returns the loudest sample written.
    int playAndListen(qv::Runtime& rt, int frames) {
        {
            // The inner block destroys the player before the file is read back.
            app::SoundPlayer player;
            std::string error;
            EXPECT_TRUE(player.open(QV_SOUND_DIR, error)) << error;
            auto& audio = qv::AudioSystem::of(rt);
            for (int i = 0; i < frames; ++i) {
                rt.tick();
                player.update(audio, {}, qv::Vec3::right());
                // Gives the device real time to write: 30 frames wait at least 150 ms.
                SDL_Delay(5);
            }
        }
        std::ifstream f(path, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(f)), {});
        EXPECT_GT(bytes.size(), 1000u);
        int peak = 0;
        for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
            // Samples are 16-bit, low byte first: 0x34 then 0x12 is 0x1234, or 4660.
            int s = static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) | (bytes[i + 1] << 8));
            peak = std::max(peak, std::abs(s));
        }
        return peak;
    }

    // Must be declared before path, which is built from it.
    const qvtest::TempFolder scratch{"qv-disk-audio"};
    const std::string path = (scratch.path() / "out.raw").string();
};

TEST_F(SoundPlayerTest, APlayedClipIsHeard) {
    qv::Runtime rt;
    auto* src = rt.createObject("speaker")->addComponent<qv::AudioSource>();
    src->clip = {"punch_1"};
    qv::AudioSystem::of(rt).setCapturing(true);
    src->play();
    EXPECT_GT(playAndListen(rt, 30), 3000);
}

TEST_F(SoundPlayerTest, AMutedSourceIsSilent) {
    qv::Runtime rt;
    auto* src = rt.createObject("speaker")->addComponent<qv::AudioSource>();
    src->clip = {"punch_1"};
    src->mute = true;
    qv::AudioSystem::of(rt).setCapturing(true);
    src->play();
    EXPECT_LT(playAndListen(rt, 30), 50);
}

TEST_F(SoundPlayerTest, AMixerGroupAtZeroSilencesItsSources) {
    qv::Runtime rt;
    auto* src = rt.createObject("speaker")->addComponent<qv::AudioSource>();
    src->clip = {"hit_1"};
    src->outputAudioMixerGroup = "SFX";
    auto& audio = qv::AudioSystem::of(rt);
    audio.mixer().setVolume("SFX", 0);
    audio.setCapturing(true);
    src->play();
    EXPECT_LT(playAndListen(rt, 30), 50);
}

}  // namespace
