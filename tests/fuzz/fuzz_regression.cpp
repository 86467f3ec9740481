// Replays every saved fuzz input (tests/fuzz/corpus/TARGET and tests/fuzz/crashes/TARGET)
// through its target, so an input that once crashed stays fixed. Built with the normal
// compiler; under the sanitizer build a relapse is a sanitizer report.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "tests/fuzz/fuzz_targets.h"

int main() {
    const std::filesystem::path root = std::filesystem::path(QV_SOURCE_DIR) / "tests" / "fuzz";
    int inputs = 0;
    for (const auto& target : qvfuzz::kTargets)
        for (const char* kind : {"corpus", "crashes"}) {
            const std::filesystem::path dir = root / kind / target.name;
            if (!std::filesystem::is_directory(dir)) continue;
            for (const auto& entry : std::filesystem::directory_iterator(dir)) {
                if (!entry.is_regular_file()) continue;
                std::ifstream in(entry.path(), std::ios::binary);
                std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
                target.run(bytes.data(), bytes.size());
                ++inputs;
            }
        }
    std::filesystem::remove_all(qvfuzz::scratchFolder());
    std::printf("fuzz regression: %d saved inputs replayed\n", inputs);
    return inputs > 0 ? 0 : 1;
}
