#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "app/headless/level_summary.h"

namespace qv {
class Runtime;
}

namespace app {

// The state of the world at the end of a frame, as recordings check it: a short checksum of
// each object (whether it is active, and every described field of its components: positions,
// health, states, ...), the clock and time scale, and the stored values; and one checksum of
// all of it. Objects are named by their place in the hierarchy; the second of two objects
// with the same place is "PATH#2", and so on, in creation order.
struct WorldState {
    std::map<std::string, std::string> objects;  // path -> 8 hexadecimal digits
    double time = 0;
    float timeScale = 1;
    LevelSummary::Stored stored;

    static WorldState of(qv::Runtime& rt);
    // 16 hexadecimal digits over everything above.
    std::string checksum() const;
};

// A cheap checksum taken after every frame, to find the first frame where a run goes
// another way: where every object is, how it is turned, whether it is active, and the clock.
// 4 hexadecimal digits.
std::string frameChecksum(qv::Runtime& rt);

}  // namespace app
