#pragma once
// A fresh runtime, data folder and fixture content for each level test, and a small level
// built in code: the HUD with its outcome controller and panels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/content/assets.h"
#include "engine/content/scene_manager.h"
#include "engine/core/runtime.h"
#include "engine/services/prefs.h"
#include "engine/ui/text.h"
#include "game/game_types.h"
#include "game/level/EnableEvent.h"
#include "game/level/GameManager.h"
#include "game/level/IngameGui.h"
#include "game/level/game_starter.h"
#include "game/model/game_data.h"
#include "tests/services/service_test_support.h"
#include "tests/test_support.h"

namespace leveltest {

class LevelTest : public qvtest::ServicesTest {
  protected:
    void SetUp() override {
        qvtest::ServicesTest::SetUp();
        game::registerGameTypes();
        qv::Assets::of(rt).setContentDir(qvtest::sourcePath("tests/game/fixtures"));
    }

    qv::Prefs& prefs() { return qv::Prefs::of(rt); }

    // Level 1 of the real level scene past its tap and its opening cut-scene: true once the
    // fighter is in play.
    bool playLevelOne() {
        qv::Assets::of(rt).setContentDir(qvtest::sourcePath("content"));
        game::game_data::Instance().level_no = 1;
        if (!qv::SceneManager::of(rt).load("1")) return false;
        rt.tick();
        rt.findObjectOfType<game::game_starter>()->start_the_game();
        for (int i = 0; i < 60 * 20 && !rt.findWithTag("Player"); ++i)
            rt.tick();
        rt.tick();
        return rt.findWithTag("Player") != nullptr;
    }

    // A child object under `parent`, switched off when asked.
    qv::GameObject* child(qv::GameObject* parent, const std::string& name, bool active = true) {
        qv::GameObject* go = rt.createObject(name, parent->transform());
        go->setActive(active);
        return go;
    }
    qv::Text* label(qv::GameObject* parent, const std::string& name) {
        return child(parent, name)->addComponent<qv::Text>();
    }

    // The object tagged "ingamegui" with the outcome controller and the HUD, its panels
    // switched off as a scene has them.
    void buildHud() {
        hudObject = rt.createDormant("HUD");
        hudObject->tag = "ingamegui";
        manager = hudObject->addComponent<game::GameManager>();
        hud = hudObject->addComponent<game::IngameGui>();
        hud->ingame_panel = qv::Ref<qv::GameObject>(child(hudObject, "ingame_panel"));
        hud->pause_panel = qv::Ref<qv::GameObject>(child(hudObject, "pause_panel", false));
        qv::GameObject* success = child(hudObject, "level_success_panel", false);
        qv::UiBinding rank;
        rank.target = qv::Ref<qv::GameObject>(hudObject);
        rank.component = "IngameGui";
        rank.method = "check_for_rank";
        success->addComponent<game::EnableEvent>()->onEnabled.bindings.push_back(rank);
        hud->level_success_panel = qv::Ref<qv::GameObject>(success);
        hud->level_fail_panel =
            qv::Ref<qv::GameObject>(child(hudObject, "level_fail_panel", false));
        hud->controls = qv::Ref<qv::GameObject>(child(hudObject, "controls"));
        hud->ingame_collect_coins = qv::Ref<qv::Text>(label(hudObject, "coins"));
        hud->time_remain_text = qv::Ref<qv::Text>(label(hudObject, "time"));
        hud->game_end_total_coins = qv::Ref<qv::Text>(label(hudObject, "end_coins"));
        hud->game_end_total_time = qv::Ref<qv::Text>(label(hudObject, "end_time"));
        hud->game_end_enemies_killed = qv::Ref<qv::Text>(label(hudObject, "end_kills"));
        hud->rank_number = qv::Ref<qv::Text>(label(hudObject, "rank"));
        rt.wake(*hudObject);
    }

    bool won() const { return hud->level_success_panel->activeSelf(); }
    bool lost() const { return hud->level_fail_panel->activeSelf(); }

    qv::Runtime rt;
    qv::GameObject* hudObject = nullptr;
    game::GameManager* manager = nullptr;
    game::IngameGui* hud = nullptr;
};

}  // namespace leveltest
