// The practice stage loaded from the real content, with its enemies stood down (the fighter's
// own moves are timed without them) and a fresh data folder.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/headless/script.h"
#include "engine/content/assets.h"
#include "engine/content/scene_manager.h"
#include "engine/content/script_steps.h"
#include "engine/core/runtime.h"
#include "game/game_types.h"
#include "game/player/PlayerCombat.h"
#include "game/units/EnemyAI.h"
#include "tests/services/service_test_support.h"

class SandboxTest : public qvtest::ServicesTest {
  protected:
    void SetUp() override {
        qvtest::ServicesTest::SetUp();  // a data folder of its own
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

    // As a script's step: a finger on the joystick, or an action raised by the input.
    void step(const char* key, const qv::Json& value) {
        const qv::ScriptStepKind* kind = qv::ScriptSteps::find(key);
        ASSERT_NE(kind, nullptr) << key;
        EXPECT_EQ(kind->run(rt, value), "") << key;
    }
    void stick(float x, float y) { step("joystick", qv::Json::array({x, y})); }
    void press(const char* action) { step("event", qv::Json::array({action, "PRESS"})); }
    qv::GameObject* player() { return object("Player"); }
    game::PlayerCombat* combat() { return player()->getComponent<game::PlayerCombat>(); }
    qv::Transform* modelOf(qv::GameObject* unit) { return unit->transform()->find("Model"); }

    // A fresh enemy of the kind, started with its decisions off (so it stands), at x on the
    // fighter's plane.
    game::EnemyAI* spawnEnemy(const char* kind, float x) {
        qv::GameObject* original = qv::Assets::of(rt).getTemplate(kind);
        EXPECT_NE(original, nullptr) << kind;
        if (!original) return nullptr;
        qv::GameObject* enemy = rt.instantiate(*original, {x, 0, 0}, qv::Quat::identity());
        auto* ai = enemy->getComponent<game::EnemyAI>();
        ai->enableAI = false;
        frames(2);
        return ai;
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
