// sound_generator: synthesises every clip of the clip list into the build's sound folder.
//   sound_generator CLIPS_JSON OUT_DIR
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "tools/sound_generator/effects.h"
#include "tools/sound_generator/music.h"
#include "tools/sound_generator/speech.h"
#include "tools/sound_generator/wav.h"

namespace fs = std::filesystem;

// Reads the clip list, makes each clip by speech, music or effect recipe and writes it as a WAV. A
// clip that cannot be made does not stop the rest: it is reported and counted, and the exit code
// is then 1. Wrong arguments give 2, an unusable list 1.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: sound_generator CLIPS_JSON OUT_DIR\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    std::stringstream text;
    text << in.rdbuf();
    // The last two arguments turn parse exceptions off and allow comments in the list. A syntax
    // error then yields a discarded value, caught below together with a file that did not open.
    nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false, true);
    if (!in || doc.is_discarded() || !doc.contains("clips") || !doc["clips"].is_array()) {
        std::fprintf(stderr, "sound_generator: %s: not a clip list\n", argv[1]);
        return 1;
    }
    fs::path out = argv[2];
    bool canSpeak = sound::speechAvailable();
    if (!canSpeak)
        std::fprintf(stderr, "sound_generator: espeak-ng not found, voice lines skipped\n");

    int written = 0, failed = 0;
    for (const auto& clip : doc["clips"]) {
        std::string name = clip.value("name", "");
        std::string file = clip.value("file", "");
        float length = clip.value("length", 0.0f);
        // Absent keys read as empty or 0 and are refused here. So is any ".." in the file, even
        // inside a name such as a..b.wav.
        if (name.empty() || file.empty() || length <= 0 || file.find("..") != std::string::npos) {
            std::fprintf(stderr,
                         "sound_generator: %s: entry '%s' needs a name, a length and a file\n",
                         argv[1], name.c_str());
            ++failed;
            continue;
        }
        fs::path target = out / file;
        fs::create_directories(target.parent_path());
        sound::Buffer samples;
        bool ok = false;
        if (clip.contains("speak")) {
            // Counts as neither written nor failed, so a run without espeak-ng can still exit with
            // 0.
            if (!canSpeak) continue;
            ok = sound::renderSpeech(clip.value("speak", ""), length, target.string() + ".raw.wav",
                                     samples);
        } else {
            std::string synth = clip.value("synth", "");
            int variant = clip.value("variant", 1);
            // renderMusic reports no failure, so the comma expression supplies the true. A clip
            // without "synth" passes an empty kind, which renderEffect rejects.
            ok = synth == "music" ? (samples = sound::renderMusic(variant, length), true)
                                  : sound::renderEffect(synth, variant, length, samples);
        }
        if (!ok || !sound::writeWav(target.string(), samples)) {
            std::fprintf(stderr, "sound_generator: clip '%s': could not make %s\n", name.c_str(),
                         target.string().c_str());
            ++failed;
            continue;
        }
        ++written;
    }
    std::printf("sound_generator: %d clips written to %s\n", written, out.string().c_str());
    return failed ? 1 : 0;
}
