/*
 * Speaks a line by running espeak-ng into a scratch WAV, then reads that back, trims, resamples
 * and thickens it into a clip of the asked length. speechAvailable tries the same program
 * beforehand, so a caller can skip voice lines when it will not run.
 */
#include "tools/sound_generator/speech.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "tools/sound_generator/wav.h"

extern char** environ;

namespace sound {
namespace {

// Runs a program with arguments, never through a shell (the text comes from a content file).
bool run(std::vector<std::string> argv) {
    std::vector<char*> args;
    for (auto& a : argv)
        args.push_back(a.data());
    args.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", 1, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", 1, 0);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, args[0], &quiet, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (rc != 0) return false;
    int status = 0;
    // Waiting also makes sure the WAV is complete before the caller reads it.
    if (waitpid(pid, &status, 0) < 0) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

bool speechAvailable() {
    return run({"espeak-ng", "--version"});
}

bool renderSpeech(const std::string& text, float seconds, const std::string& scratchWav,
                  Buffer& out) {
    // "--" ends the options, so a text starting with a dash is still spoken.
    if (!run({"espeak-ng", "-v", "en-us+m3", "-s", "140", "-p", "30", "-a", "180", "-w", scratchWav,
              "--", text}))
        return false;
    Buffer raw;
    int rate = 0;
    bool ok = readWav(scratchWav, raw, rate);
    std::remove(scratchWav.c_str());
    if (!ok || rate <= 0 || raw.empty()) return false;

    // Skip the leading silence, resample to our rate, then fit to the listed length.
    size_t first = 0;
    while (first < raw.size() && std::fabs(raw[first]) < 0.01f)
        ++first;
    out = silence(seconds);
    double step = static_cast<double>(rate) / kRate;
    for (size_t i = 0; i < out.size(); ++i) {
        // Reads between two samples: a file at half kRate gives a step of 0.5, so out[3] is the
        // mean of raw[first + 1] and raw[first + 2]. Longer speech is cut, shorter is followed by
        // silence.
        double src = static_cast<double>(first) + static_cast<double>(i) * step;
        size_t k = static_cast<size_t>(src);
        if (k + 1 >= raw.size()) break;
        float frac = static_cast<float>(src - static_cast<double>(k));
        out[i] = raw[k] * (1 - frac) + raw[k + 1] * frac;
    }
    OnePole body;
    for (float& s : out)
        s = softClip(1.6f * (s + 0.5f * body.lowPass(s, 300)));
    echo(out, 0.11f, 0.3f, 0.3f, false);
    finish(out, 0.95f, 0.06f);
    return true;
}

}  // namespace sound
