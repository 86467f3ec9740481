/*
 * Exercises the loading of the audio clip list and the lookups on it by name or clip reference.
 * The library is one shared instance, so the fixture empties it before and after its tests, and
 * the catalogue test does the same by hand. Inline JSON texts cover good, faulty and unreadable
 * input, with the outcome read from the returned error strings, where an empty vector means
 * success. The real content folder is loaded too, once directly and once through the asset name
 * check, which fills the library as a side effect.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/audio/audio_clip_library.h"
#include "engine/audio/audio_types.h"
#include "engine/content/assets.h"
#include "engine/core/runtime.h"
#include "tests/test_support.h"

using namespace qv;

namespace {

// Matches on a part of the text, so a test pins only the words it names and not the whole message.
bool anyMentions(const std::vector<std::string>& errors, const std::string& text) {
    for (auto& e : errors)
        if (e.find(text) != std::string::npos) return true;
    return false;
}

class ClipLibraryTest : public ::testing::Test {
  protected:
    void SetUp() override { lib.clear(); }
    void TearDown() override { lib.clear(); }
    AudioClipLibrary& lib = AudioClipLibrary::instance();
};

TEST_F(ClipLibraryTest, ReadsNamesLengthsAndFilesWithComments) {
    // The text holds a // line, which strict JSON forbids, and a "synth" key on one clip only;
    // neither may cause an error.
    auto errors = lib.loadText(R"({
        // two clips
        "clips": [
            {"name": "punch", "length": 0.25, "file": "sfx/punch.wav", "synth": "punch"},
            {"name": "music", "length": 12, "file": "music/loop.wav"}
        ]})",
                               "test.json");
    // The message after << is evaluated only on failure, when the vector has at least one entry,
    // so front() is valid there.
    ASSERT_TRUE(errors.empty()) << errors.front();
    ASSERT_NE(lib.find("punch"), nullptr);
    EXPECT_FLOAT_EQ(lib.find("punch")->length, 0.25f);
    EXPECT_EQ(lib.find("music")->file, "music/loop.wav");
    EXPECT_FLOAT_EQ(lib.length(AudioClipRef{"music"}), 12.0f);
    EXPECT_EQ(lib.find("absent"), nullptr);
    // An unknown name and an empty reference both give length 0, while find() tells an absent clip
    // by null.
    EXPECT_FLOAT_EQ(lib.length(AudioClipRef{"absent"}), 0.0f);
    EXPECT_FLOAT_EQ(lib.length(AudioClipRef{}), 0.0f);
}

TEST_F(ClipLibraryTest, BadEntriesAreAllReportedAndNothingIsAdded) {
    // Added before the load, so that finding it afterwards shows a failed load leaves earlier
    // entries in place.
    lib.add({"kept", 1.0f, "kept.wav"});
    auto errors = lib.loadText(R"({"clips": [
            {"name": "good", "length": 1, "file": "good.wav"},
            {"name": "", "length": 1, "file": "a.wav"},
            {"name": "neg", "length": -1, "file": "a.wav"},
            {"name": "nofile", "length": 1},
            {"name": "good", "length": 1, "file": "again.wav"},
            {"name": "escape", "length": 1, "file": "../../etc/passwd"},
            {"name": "text", "length": "long", "file": "a.wav"},
            7
        ]})",
                               "bad.json");
    // Of the eight entries only index 0 is sound; indices 1 to 7 give one error each, which makes
    // 7. Index 4 fails just because index 0 already used its name.
    EXPECT_EQ(errors.size(), 7u);
    EXPECT_TRUE(anyMentions(errors, "bad.json: clips[1]"));
    EXPECT_TRUE(anyMentions(errors, "clips[2] (neg): \"length\""));
    EXPECT_TRUE(anyMentions(errors, "clips[3] (nofile): \"file\""));
    EXPECT_TRUE(anyMentions(errors, "clips[4] (good): name used twice"));
    EXPECT_TRUE(anyMentions(errors, "clips[5] (escape)"));
    EXPECT_TRUE(anyMentions(errors, "clips[6] (text): \"length\""));
    EXPECT_TRUE(anyMentions(errors, "clips[7]: expected an object"));
    // This entry was valid by itself, yet one bad neighbour keeps the whole list out.
    EXPECT_EQ(lib.find("good"), nullptr);
    EXPECT_NE(lib.find("kept"), nullptr);
}

TEST_F(ClipLibraryTest, BrokenDocumentsNameTheProblem) {
    EXPECT_TRUE(anyMentions(lib.loadText("{ nope", "x.json"), "x.json: not valid JSON"));
    EXPECT_TRUE(anyMentions(lib.loadText("[]", "x.json"), "\"clips\" array"));
    EXPECT_TRUE(anyMentions(lib.loadFile("/nonexistent/clips.json"), "cannot open"));
}

TEST_F(ClipLibraryTest, TheShippedClipListLoads) {
    auto errors = lib.loadFile(qvtest::sourcePath("content/audio/clips.json"));
    ASSERT_TRUE(errors.empty()) << errors.front();
    for (const char* name : {"punch_1", "kick_1", "hit_1", "block_1", "whoosh_1", "footstep_1",
                             "drop", "death", "coin", "click", "locked_click", "music_fight",
                             "voice_round_one", "voice_fight", "voice_you_win", "voice_game_over"})
        EXPECT_NE(lib.find(name), nullptr) << name;
}

}  // namespace

namespace {

TEST(AudioClipCatalogue, ContentChecksClipNamesAgainstTheClipList) {
    qv::registerAudioTypes();
    // Starts empty, so the length read below can only come from a list loaded by checkName().
    qv::AudioClipLibrary::instance().clear();
    qv::Runtime rt;
    qv::Assets::of(rt).setContentDir(qvtest::sourcePath("content"));
    EXPECT_EQ(qv::Assets::of(rt).checkName(qv::AssetKind::AudioClip, "punch_1"), "");
    EXPECT_NE(qv::Assets::of(rt).checkName(qv::AssetKind::AudioClip, "no_such_clip"), "");
    // Loading the list for the check makes the lengths known to headless code.
    EXPECT_FLOAT_EQ(qv::AudioClipLibrary::instance().length(qv::AudioClipRef{"music_fight"}),
                    15.0f);
    qv::AudioClipLibrary::instance().clear();
}

}  // namespace
