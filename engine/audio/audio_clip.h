#pragma once
#include <string>

namespace qv {

// What the engine knows about a sound without decoding it: the name content refers to,
// its length in seconds, and the file the front end plays (relative to the sound folder).
struct AudioClip {
    std::string name;
    float length = 0;
    std::string file;
};

}  // namespace qv
