#pragma once
// A fresh runtime with every game type registered and the game tests' content folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/content/assets.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "game/game_types.h"
#include "tests/test_support.h"

namespace gametest {

inline std::string fixtureDir() {
    return qvtest::sourcePath("tests/game/fixtures");
}

// Collects log lines while alive.
struct LogCapture {
    std::vector<std::string> lines;
    qv::log::Sink old;
    LogCapture() {
        qv::log::setDevelopmentBuild(true);
        old =
            qv::log::setSink([this](qv::log::Level, const std::string& l) { lines.push_back(l); });
    }
    ~LogCapture() { qv::log::setSink(old); }
    bool has(const std::string& part) const {
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
};

class GameTest : public ::testing::Test {
  protected:
    GameTest() {
        game::registerGameTypes();
        qv::Assets::of(rt).setContentDir(fixtureDir());
    }

    static constexpr float kFrame = 1.0f / 60.0f;
    qv::Runtime rt;
};

}  // namespace gametest
