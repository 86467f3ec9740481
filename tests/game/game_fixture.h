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
