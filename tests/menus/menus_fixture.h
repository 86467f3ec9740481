#pragma once
// A fresh data folder and runtime over the real content for each test, and frame helpers.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "engine/content/assets.h"
#include "engine/content/scene_manager.h"
#include "engine/core/runtime.h"
#include "engine/services/prefs.h"
#include "game/game_types.h"
#include "tests/services/service_test_support.h"

namespace menustest {

class MenusTest : public qvtest::ServicesTest {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        qvtest::ServicesTest::SetUp();
        game::registerGameTypes();
    }
    void TearDown() override {
        rt.reset();
        qvtest::ServicesTest::TearDown();
    }

    // A runtime over the real content with `scene` loaded.
    qv::Runtime& start(const std::string& scene, uint32_t seed = 1) {
        rt.emplace(seed);
        qv::Assets::of(*rt).setContentDir(QV_CONTENT_DIR);
        EXPECT_TRUE(qv::SceneManager::of(*rt).load(scene));
        return *rt;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            rt->tick(kFrame);
    }
    // Frames until `done` holds (at most `limit`); the number of frames run.
    int framesUntil(const std::function<bool()>& done, int limit = 3600) {
        int n = 0;
        while (!done() && n < limit) {
            rt->tick(kFrame);
            ++n;
        }
        return n;
    }
    const std::string& scene() const { return rt->activeSceneName(); }
    qv::Prefs& prefs() { return qv::Prefs::of(*rt); }

    std::optional<qv::Runtime> rt;
};

}  // namespace menustest
