// The practice stage loaded from the real content, with its enemies stood down: the fighter's
// own moves are timed without them.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/headless/script.h"
#include "engine/content/assets.h"
#include "engine/content/scene_manager.h"
#include "engine/core/runtime.h"
#include "game/game_types.h"

class SandboxTest : public ::testing::Test {
  protected:
    void SetUp() override {
        game::registerGameTypes();
        qv::Assets::of(rt).setContentDir(QV_CONTENT_DIR);
        ASSERT_TRUE(qv::SceneManager::of(rt).load("sandbox"));
        ASSERT_TRUE(qv::Assets::of(rt).report().ok());
        // The sandbox's enemies walk in and fight; these tests time the fighter's own moves.
        for (qv::GameObject* enemy : rt.findGameObjectsWithTag("Enemy"))
            enemy->setActive(false);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            rt.tick(1.0f / 60.0f);
    }

    qv::GameObject* object(const char* path) {
        qv::GameObject* go = rt.find(path);
        EXPECT_NE(go, nullptr) << path;
        return go;
    }

    // Plays a script of scripts/ frame by frame; every expectation in it must hold.
    void playScript(const std::string& name) {
        std::vector<std::string> errors;
        auto script =
            app::Script::load(std::string(QV_SANDBOX_SCRIPTS) + "/" + name + ".json", errors);
        ASSERT_TRUE(script) << (errors.empty() ? "" : errors.front());
        const double frameTime = 1.0 / 60.0;
        const int last = static_cast<int>(std::ceil(script->lastStepTime() / frameTime)) + 1;
        app::ScriptPlayer player(rt, std::move(*script), stdout);
        for (int frame = 0; frame < last; ++frame) {
            player.runDue(frame * frameTime);
            rt.tick(static_cast<float>(frameTime));
        }
        player.finish(last * frameTime);
        EXPECT_GT(player.expectations(), 0);
        EXPECT_EQ(player.failures(), 0) << name;
    }

    qv::Runtime rt{1};
};
