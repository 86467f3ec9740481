#pragma once
// In-process fuzz targets: each takes one input and feeds it to the code that reads that kind
// of outside data. libFuzzer drives them (tools/fuzz); tests/fuzz/fuzz_regression replays the
// saved corpus and crashes through the same functions with the normal compiler.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace qvfuzz {

using Target = int (*)(const uint8_t* data, size_t size);

// A scene or template file (the first byte picks which) through the content checker.
int contentFile(const uint8_t* data, size_t size);
// A headless script, read and checked.
int script(const uint8_t* data, size_t size);
// The desktop key map file.
int keyMap(const uint8_t* data, size_t size);
// The ad settings file.
int adSettings(const uint8_t* data, size_t size);
// Rows of the preferences store as another program might have left them, read back.
int prefsValues(const uint8_t* data, size_t size);
// A body from the cross-promotion server (the first byte picks which kind).
int feedBody(const uint8_t* data, size_t size);
// A language file.
int languageFile(const uint8_t* data, size_t size);
// A recording of a run (--replay's file), read, then written back line by line.
int recording(const uint8_t* data, size_t size);

struct NamedTarget {
    const char* name;
    Target run;
};
inline constexpr NamedTarget kTargets[] = {
    {"content", contentFile},
    {"script", script},
    {"keymap", keyMap},
    {"ad_settings", adSettings},
    {"prefs_values", prefsValues},
    {"feed_body", feedBody},
    {"language_file", languageFile},
    {"recording", recording},
};

// A scratch folder of this process, made once.
const char* scratchFolder();

}  // namespace qvfuzz
