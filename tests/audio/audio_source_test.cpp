/*
 * Runs audio sources through simulated frames and checks both the voices the audio system holds
 * and the requests it queues for a front end. A test typically sets a clip, plays it, steps the
 * runtime, then reads the source's state or drains the queue. Draining also empties the queue, so
 * a drain before an action leaves only that action's requests to be checked. Requests are kept
 * only while capturing is on, which the fixture sees to.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_clip_library.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/audio_types.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "tests/test_support.h"

using namespace qv;
using Kind = AudioRequest::Kind;

namespace {

class AudioSourceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        registerAudioTypes();
        AudioClipLibrary::instance().clear();
        AudioClipLibrary::instance().add({"short", 0.5f, "sfx/short.wav"});
        AudioClipLibrary::instance().add({"long", 3.0f, "music/long.wav"});
        audio.setCapturing(true);
        go = rt.createObject("speaker");
        src = go->addComponent<AudioSource>();
    }
    void TearDown() override { AudioClipLibrary::instance().clear(); }

    // Turns seconds into frames at 60 a second; the added 0.5 rounds to the nearest whole frame
    // instead of cutting off. For 0.25 s that is int(15.5) = 15 frames.
    void seconds(float s) { rt.run(static_cast<int>(s * 60 + 0.5f)); }

    Runtime rt;
    AudioSystem& audio = AudioSystem::of(rt);
    GameObject* go = nullptr;
    AudioSource* src = nullptr;
};

TEST_F(AudioSourceTest, PlayRunsForTheClipLengthThenEnds) {
    src->clip = {"short"};
    src->play();
    EXPECT_TRUE(src->isPlaying());
    auto reqs = audio.drainRequests();
    ASSERT_EQ(reqs.size(), 1u);
    EXPECT_EQ(reqs[0].kind, Kind::Start);
    EXPECT_EQ(reqs[0].clip, "short");
    EXPECT_EQ(reqs[0].file, "sfx/short.wav");
    EXPECT_FALSE(reqs[0].loop);

    seconds(0.25f);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_NEAR(src->time(), 0.25f, 0.02f);
    // Brings the total to 0.55 s, just past the 0.5 s clip.
    seconds(0.3f);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_TRUE(audio.voices().empty());
    reqs = audio.drainRequests();
    ASSERT_EQ(reqs.size(), 1u);
    // Running out queues a Stop just as an explicit end does, though nobody called stop().
    EXPECT_EQ(reqs[0].kind, Kind::Stop);
}

TEST_F(AudioSourceTest, PlayTimeIsRealTimeAndFollowsPitch) {
    src->clip = {"long"};
    src->play();
    rt.setTimeScale(0);  // a paused game still hears its music
    seconds(1);
    EXPECT_NEAR(src->time(), 1.0f, 0.02f);
    src->pitch = 2;
    seconds(0.5f);
    // One second at pitch 1 plus half a second at pitch 2 puts the position at 1 + 0.5 * 2 = 2 s.
    EXPECT_NEAR(src->time(), 2.0f, 0.02f);
}

TEST_F(AudioSourceTest, LoopingWrapsAndSwitchingLoopOffEndsAtTheClipEnd) {
    src->clip = {"short"};
    src->loop = true;
    src->play();
    EXPECT_TRUE(audio.drainRequests()[0].loop);
    seconds(1.2f);
    EXPECT_TRUE(src->isPlaying());
    // 1.2 s of a 0.5 s clip is two full passes and 0.2 s of the third.
    EXPECT_NEAR(src->time(), 0.2f, 0.03f);
    src->loop = false;
    // From 0.2 s this reaches 0.55 s, past the clip end, where the voice now ends instead of
    // wrapping.
    seconds(0.35f);
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioSourceTest, LoopSwitchedOnAfterAPlainStartRestartsTheFrontEndCopy) {
    src->clip = {"short"};
    src->play();
    src->loop = true;  // as the sound player sets looping right after starting a clip
    // Throws away the plain Start, so that only what the later loop change causes is left to
    // count.
    audio.drainRequests();
    seconds(0.6f);
    EXPECT_TRUE(src->isPlaying());
    auto reqs = audio.drainRequests();
    // The front end was told to play the clip once, so its copy would fall silent after 0.5 s. A
    // second Start, this time with loop set, keeps it in step with the voice.
    ASSERT_EQ(reqs.size(), 1u);
    EXPECT_EQ(reqs[0].kind, Kind::Start);
    EXPECT_TRUE(reqs[0].loop);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndDoNotCountAsPlaying) {
    src->playOneShot({"short"}, 0.5f);
    src->playOneShot({"short"}, 1.0f);
    // isPlaying() speaks for the main clip only, even with two one-shot voices live.
    EXPECT_FALSE(src->isPlaying());
    ASSERT_EQ(audio.voices().size(), 2u);
    EXPECT_FLOAT_EQ(audio.voices()[0].volumeScale, 0.5f);
    src->loop = true;  // looping applies to the main clip only
    // Longer than the 0.5 s clip, so a one-shot that wrongly took on the loop flag would still be
    // in the list.
    seconds(0.6f);
    EXPECT_TRUE(audio.voices().empty());
}

TEST_F(AudioSourceTest, PlayAgainRestartsButKeepsOneShots) {
    src->clip = {"long"};
    src->play();
    src->playOneShot({"short"});
    seconds(1);
    // Clears the two Starts and the Stop of the one-shot, which ran out after 0.5 s.
    audio.drainRequests();
    src->play();
    EXPECT_NEAR(src->time(), 0.0f, 1e-6);
    auto reqs = audio.drainRequests();
    ASSERT_EQ(reqs.size(), 2u);
    // The old voice's Stop has to come before the new Start, so a front end working in order never
    // plays both at once.
    EXPECT_EQ(reqs[0].kind, Kind::Stop);
    EXPECT_EQ(reqs[1].kind, Kind::Start);
    EXPECT_EQ(audio.voices().size(), 1u);  // the one-shot ended on its own already
}

TEST_F(AudioSourceTest, PauseHoldsTimeAndUnPauseCarriesOn) {
    src->clip = {"long"};
    src->play();
    // A one-shot long enough to outlast the test, so that pausing and resuming must act on two
    // voices.
    src->playOneShot({"long"});
    seconds(0.5f);
    src->pause();
    EXPECT_FALSE(src->isPlaying());
    EXPECT_TRUE(src->isPaused());
    seconds(1);
    // The second spent paused adds nothing to the 0.5 s played before it.
    EXPECT_NEAR(src->time(), 0.5f, 0.02f);
    audio.drainRequests();
    src->unPause();
    auto reqs = audio.drainRequests();
    // One request for each voice: the main clip and the one-shot.
    ASSERT_EQ(reqs.size(), 2u);
    EXPECT_EQ(reqs[0].kind, Kind::Resume);
    EXPECT_TRUE(src->isPlaying());
    seconds(0.5f);
    EXPECT_NEAR(src->time(), 1.0f, 0.02f);
}

TEST_F(AudioSourceTest, StopEndsTheClipAndItsOneShots) {
    src->clip = {"long"};
    src->play();
    src->playOneShot({"long"});
    src->stop();
    EXPECT_FALSE(src->isPlaying());
    EXPECT_TRUE(audio.voices().empty());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsOnEnableAndDisablingStops) {
    // Created dormant so that clip and loop are set before it wakes; play on awake is on by
    // default and needs the clip at that moment.
    GameObject* other = rt.createDormant("ambient");
    auto* s = other->addComponent<AudioSource>();
    s->clip = {"long"};
    s->loop = true;
    rt.wake(*other);
    EXPECT_TRUE(s->isPlaying());
    other->setActive(false);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(audio.voices().empty());
    // Switching the object back on counts as a new enable, so the clip starts again without a call
    // to play().
    other->setActive(true);
    EXPECT_TRUE(s->isPlaying());

    s->playOnAwake = false;
    other->setActive(false);
    other->setActive(true);
    EXPECT_FALSE(s->isPlaying());
    s->play();  // an inactive source cannot play, an active one can
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioSourceTest, DestroyingTheObjectStopsItsVoices) {
    src->clip = {"long"};
    src->play();
    audio.drainRequests();
    rt.destroy(go);
    // The voices are looked at only after one frame, so the test does not demand that destroy()
    // stops them at once.
    rt.run(1);
    EXPECT_TRUE(audio.voices().empty());
    auto reqs = audio.drainRequests();
    ASSERT_EQ(reqs.size(), 1u);
    EXPECT_EQ(reqs[0].kind, Kind::Stop);
}

TEST_F(AudioSourceTest, EmptyOrUnknownClipsPlayNothing) {
    // Must exist before the first play() to see that a source without a clip logs nothing.
    qvtest::LogCapture log;
    src->play();
    EXPECT_TRUE(log.lines.empty());  // no clip set is not an error
    src->clip = {"missing"};
    src->play();
    src->playOneShot({"missing"});
    const std::vector<std::string>& lines = log.lines;
    EXPECT_FALSE(src->isPlaying());
    EXPECT_TRUE(audio.voices().empty());
    // One line from play() and one from playOneShot(): each failed attempt is logged.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("unknown audio clip 'missing'"), std::string::npos);
}

TEST_F(AudioSourceTest, RequestsAreNotKeptWithoutAFrontEnd) {
    audio.setCapturing(false);
    src->clip = {"short"};
    src->play();
    EXPECT_TRUE(audio.drainRequests().empty());
    // Capturing affects only the queue; the voice itself runs either way.
    EXPECT_TRUE(src->isPlaying());
}

TEST_F(AudioSourceTest, ClonedSourcesKeepTheirSettingsAndPlayOnAwake) {
    src->clip = {"long"};
    src->volume = 0.4f;
    src->spatialBlend = 1;
    src->outputAudioMixerGroup = "SFX";
    src->play();
    GameObject* copy = rt.instantiate(*go);
    auto* c = copy->getComponent<AudioSource>();
    EXPECT_EQ(c->clip.name, "long");
    EXPECT_FLOAT_EQ(c->volume, 0.4f);
    EXPECT_EQ(c->outputAudioMixerGroup, "SFX");
    EXPECT_TRUE(c->isPlaying());  // playOnAwake with a clip, as a fresh copy would
    // The original is still playing, and the clone started a voice of its own.
    EXPECT_EQ(audio.voices().size(), 2u);
}

}  // namespace
