/*
 * Reads WAV files from the sound folder and compares their format, length and loudness with the
 * clip list, then checks the seam of the fight music loop. Both tests decode a file into a Wav
 * through readWav() and scan its samples.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/audio/audio_clip_library.h"
#include "tests/test_support.h"

// Checks the sounds the build synthesised from the clip list.
namespace {

struct Wav {
    int rate = 0, channels = 0, bits = 0;
    std::vector<int16_t> samples;
};

// Expects the plain 44-byte header with the samples right behind it. A file that cannot be opened
// reads as zero bytes and so fails the size test; a data size larger than the file also gives
// false.
bool readWav(const std::string& path, Wav& w) {
    std::ifstream f(path, std::ios::binary);
    std::vector<unsigned char> d((std::istreambuf_iterator<char>(f)), {});
    if (d.size() < 44) return false;
    // Builds numbers from single bytes, lowest first as WAV stores them, so the host's byte order
    // does not matter.
    auto u16 = [&](size_t i) { return d[i] | (d[i + 1] << 8); };
    auto u32 = [&](size_t i) { return u16(i) | (u16(i + 2) << 16); };
    w.channels = u16(22);
    w.rate = u32(24);
    w.bits = u16(34);
    // Counts two bytes per sample whatever the header's bit depth says; the clip test checks for
    // 16 bits separately.
    size_t n = static_cast<size_t>(u32(40)) / 2;
    if (44 + n * 2 > d.size()) return false;
    w.samples.resize(n);
    for (size_t i = 0; i < n; ++i)
        w.samples[i] = static_cast<int16_t>(u16(44 + 2 * i));
    return true;
}

bool espeakPresent() {
    return std::system("espeak-ng --version >/dev/null 2>&1") == 0;
}

TEST(SoundFiles, EveryClipIsSynthesisedAtItsListedLengthAndIsNotSilent) {
    auto& lib = qv::AudioClipLibrary::instance();
    lib.clear();
    ASSERT_TRUE(lib.loadFile(qvtest::sourcePath("content/audio/clips.json")).empty());
    bool voices = espeakPresent();
    int checked = 0;
    for (const qv::AudioClip* clip : lib.all()) {
        std::string path = std::string(QV_SOUND_DIR) + "/" + clip->file;
        // Voice files are left out when espeak-ng cannot be run, while the other clips are still
        // required.
        if (clip->file.rfind("voice/", 0) == 0 && !voices) continue;
        Wav w;
        ASSERT_TRUE(readWav(path, w)) << path;
        EXPECT_EQ(w.rate, 44100) << clip->name;
        EXPECT_EQ(w.channels, 1) << clip->name;
        EXPECT_EQ(w.bits, 16) << clip->name;
        // Allows an error of one sample: a 0.25 s clip should hold 11025 samples, give or take
        // one.
        EXPECT_NEAR(static_cast<double>(w.samples.size()) / w.rate, clip->length, 1.0 / w.rate)
            << clip->name;
        int peak = 0;
        for (int16_t s : w.samples)
            peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_GT(peak, 3000) << clip->name << " is (nearly) silent";
        ++checked;
    }
    // Keeps the test from passing on a list that is empty or mostly skipped.
    EXPECT_GE(checked, 30);
    lib.clear();
}

TEST(SoundFiles, MusicLoopsJoinWithoutAClick) {
    Wav w;
    ASSERT_TRUE(readWav(std::string(QV_SOUND_DIR) + "/music/fight_loop.wav", w));
    ASSERT_GT(w.samples.size(), 100u);
    // The last sample runs into the first when the loop wraps: no jump bigger than the
    // largest step inside the track.
    int biggestStep = 0;
    for (size_t i = 1; i < w.samples.size(); ++i)
        biggestStep = std::max(biggestStep, std::abs(w.samples[i] - w.samples[i - 1]));
    int wrapStep = std::abs(w.samples.front() - w.samples.back());
    EXPECT_LE(wrapStep, biggestStep);
}

}  // namespace
