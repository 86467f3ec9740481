/*
 * Checks the gain and pan the audio system works out for a voice from its source's settings, the
 * mixer group volumes and the listener position. Each mix reads the source's current fields, so a
 * test can change volume, mute or blend on a voice that is already playing and mix it again. The
 * runtime is never stepped here, so voices do not run out between calls. Mixer volumes and the
 * search for a listener are also tested by themselves.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_clip_library.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/audio_types.h"
#include "engine/core/runtime.h"

using namespace qv;

namespace {

class AudioMixTest : public ::testing::Test {
  protected:
    void SetUp() override {
        registerAudioTypes();
        AudioClipLibrary::instance().clear();
        AudioClipLibrary::instance().add({"tone", 10.0f, "tone.wav"});
        src = rt.createObject("speaker")->addComponent<AudioSource>();
        src->clip = {"tone"};
    }
    void TearDown() override { AudioClipLibrary::instance().clear(); }

    // Starts the source only when no voice exists, so repeated calls mix the same voice under
    // changed settings. The listener's right is fixed to Vec3::right(), which makes a source at
    // larger x pan towards +1.
    VoiceMix mixAt(Vec3 listener) {
        if (audio.voices().empty()) src->play();
        return audio.mix(audio.voices().front(), listener, Vec3::right());
    }

    // Must stay declared above audio, whose initialiser uses it: members are initialised in
    // declaration order.
    Runtime rt;
    AudioSystem& audio = AudioSystem::of(rt);
    AudioSource* src = nullptr;
};

TEST_F(AudioMixTest, VolumeMuteAndMixerGroupsMultiply) {
    src->volume = 0.5f;
    EXPECT_FLOAT_EQ(mixAt({}).gain, 0.5f);
    src->outputAudioMixerGroup = "SFX";
    audio.mixer().setVolume("SFX", 0.5f);
    audio.mixer().setVolume("Master", 0.8f);
    // Source 0.5 times SFX 0.5 times Master 0.8 gives 0.2.
    EXPECT_FLOAT_EQ(mixAt({}).gain, 0.2f);
    src->mute = true;
    EXPECT_FLOAT_EQ(mixAt({}).gain, 0.0f);
    src->mute = false;
    src->volume = 3;  // volumes are 0..1
    // The 3 counts as 1, which leaves 0.5 * 0.8 = 0.4 from the two groups.
    EXPECT_FLOAT_EQ(mixAt({}).gain, 0.4f);
}

TEST_F(AudioMixTest, MixerGroupVolumes) {
    AudioMixer& m = audio.mixer();
    EXPECT_FLOAT_EQ(m.volume("Music"), 1.0f);
    m.setVolume("Music", 1.7f);
    // Values are held to 0..1 when read back: 1.7 gives 1 here, and -1 gives 0 below.
    EXPECT_FLOAT_EQ(m.volume("Music"), 1.0f);
    m.setVolume("Music", -1);
    EXPECT_FLOAT_EQ(m.effectiveVolume("Music"), 0.0f);
    m.setVolume("", 0.25f);  // no group is Master
    EXPECT_FLOAT_EQ(m.volume("Master"), 0.25f);
    EXPECT_FLOAT_EQ(m.effectiveVolume(""), 0.25f);
    // A group that was never set counts as 1, so only Master's 0.25 remains.
    EXPECT_FLOAT_EQ(m.effectiveVolume("Other"), 0.25f);
}

TEST_F(AudioMixTest, OneShotScaleApplies) {
    src->playOneShot({"tone"}, 0.3f);
    EXPECT_FLOAT_EQ(audio.mix(audio.voices().front(), {}, Vec3::right()).gain, 0.3f);
}

TEST_F(AudioMixTest, DistanceFallOffFollowsSpatialBlend) {
    src->minDistance = 4;
    src->maxDistance = 40;
    src->transform()->setPosition({8, 0, 0});
    struct Case {
        float blend;
        Vec3 listener;
        float gain;
        float pan;
    };
    // Gain is minDistance over distance, with the distance held between 4 and 40. From x = -92 the
    // source at 8 is 100 away, so 4 / 40 = 0.1. Blend mixes that with the flat result: at 0.5 the
    // gain is halfway between 1 and 0.5, or 0.75, and the pan is half of 1.
    for (const Case& c : {Case{0, {}, 1, 0},              // flat: distance does not matter
                          Case{1, {}, 0.5f, 1},           // 4 / 8, fully to the right
                          Case{1, {16, 0, 0}, 0.5f, -1},  // on the left now
                          Case{1, {6, 0, 0}, 1, 1},       // inside the minimum distance
                          Case{1, {-92, 0, 0}, 0.1f, 1},  // beyond max: held at 4 / 40
                          Case{0.5f, {}, 0.75f, 0.5f}, Case{1, {8, 0, 0}, 1, 0}}) {  // on top of it
        src->spatialBlend = c.blend;
        VoiceMix m = mixAt(c.listener);
        EXPECT_NEAR(m.gain, c.gain, 1e-4) << "blend " << c.blend << " at " << c.listener.x;
        EXPECT_NEAR(m.pan, c.pan, 1e-4) << "blend " << c.blend << " at " << c.listener.x;
    }
}

TEST_F(AudioMixTest, TheFirstActiveListenerIsUsed) {
    Vec3 pos, right;
    EXPECT_FALSE(audio.findListener(pos, right));
    GameObject* ears = rt.createObject("camera");
    auto* l = ears->addComponent<AudioListener>();
    ears->transform()->setPosition({1, 2, 3});
    ASSERT_TRUE(audio.findListener(pos, right));
    EXPECT_EQ(pos, Vec3(1, 2, 3));
    EXPECT_NEAR(right.x, 1, 1e-5);
    // A disabled listener is passed over, and with no other one the search reports false again.
    l->setEnabled(false);
    EXPECT_FALSE(audio.findListener(pos, right));
}

TEST_F(AudioMixTest, PausedVoicesAreSilent) {
    mixAt({});
    src->pause();
    // The paused voice is still in the list; had it been removed, mixAt() would have started a new
    // one with full gain.
    EXPECT_FLOAT_EQ(mixAt({}).gain, 0.0f);
}

}  // namespace
