#pragma once
#include <filesystem>
#include <string>

namespace app {

// The window's picture settings kept in the data folder ("display.json"): how many samples
// smooth the edges. Without a stored choice the window picks: none on a software GL driver
// (where they cost most of the frame), 4 on a graphics card.
struct DisplaySettings {
    static constexpr const char* kFileName = "display.json";
    static constexpr int kUnset = -1;
    // The sample counts one may choose; 0 turns multisampling off.
    static constexpr bool validSamples(int samples) {
        return samples == 0 || samples == 2 || samples == 4 || samples == 8 || samples == 16;
    }

    int msaa = kUnset;

    // Reads the stored settings; a missing file leaves them unset, a damaged one too, with
    // the problem (naming the file) in `problem`.
    static DisplaySettings load(const std::filesystem::path& file, std::string& problem);
    // Writes them (through a temporary file, so a failed write keeps the old settings).
    bool save(const std::filesystem::path& file, std::string& error) const;
};

// The sample count to ask for: the stored or given choice, else 0 on a software driver.
int chosenSamples(int stored, bool softwareDriver);
// True for the software rasterisers of machines without a graphics card.
bool isSoftwareRenderer(const std::string& glRenderer);

}  // namespace app
