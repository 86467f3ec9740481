#include "app/headless/level_bot.h"

#include <algorithm>
#include <cmath>

#include "engine/content/script_steps.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/ui/event_system.h"
#include "game/level/IngameGui.h"
#include "game/level/game_starter.h"
#include "game/model/UNITSTATE.h"
#include "game/player/UIJoystick.h"
#include "game/units/EnemyActions.h"

namespace app {

namespace {

// How close the bot walks before it fights (world units along and across the stage).
constexpr float kReachX = 1.1f;
// The fists and feet reach a metre into depth (the fighter's hit box); a little less keeps
// every blow landing.
constexpr float kReachZ = 0.8f;
// The player walks only inside this depth band; an enemy beyond it is met at its edge.
constexpr float kBandZ = 2.45f;
// The result panel shows this long before the run ends.
constexpr double kResultSeconds = 3.0;

// The input a script step gives; false (and logged) when it could not be given.
bool step(qv::Runtime& rt, const char* key, const qv::Json& value) {
    if (std::string problem = qv::ScriptSteps::run(rt, key, value); !problem.empty()) {
        qv::log::dev("bot: " + std::string(key) + ": " + problem);
        return false;
    }
    return true;
}

game::IngameGui* hudOf(qv::Runtime& rt) {
    qv::GameObject* hud = rt.findWithTag("ingamegui");
    return hud ? hud->getComponent<game::IngameGui>() : nullptr;
}

}  // namespace

LevelBot::LevelBot(qv::Runtime& rt) : rt_(rt), summary_(LevelSummary::stored(rt)) {}

void LevelBot::steer(float x, float y) {
    // A resting finger still moves a little, so the stick keeps telling the player where it
    // points (a direction given while the player was busy would otherwise be lost), and the
    // stick cannot spring back under it when an enemy dies.
    if (x != 0 || y != 0) {
        const float wobble = frame_ % 2 ? 0.01f : -0.01f;
        step(rt_, "joystick", qv::Json::array({x + wobble, y - wobble}));
    } else if (stickX_ != 0 || stickY_ != 0) {
        step(rt_, "joystick", qv::Json::array({0, 0}));
    }
    stickX_ = x;
    stickY_ = y;
}

// Blocks while the enemy swings; otherwise turns to it and throws combos of punches and kicks.
void LevelBot::fight(const qv::GameObject& enemy, float towardX) {
    const auto* actions = enemy.getComponent<game::EnemyActions>();
    const bool swinging = actions && actions->enemyState == game::UNITSTATE::ATTACK;
    if (swinging != blocking_ &&
        step(rt_, "event", qv::Json::array({"Defend", swinging ? "PRESS" : "RELEASE"})))
        blocking_ = swinging;
    if (blocking_) return;
    const int beat = frame_ % 48;
    if (beat >= 44) return steer(towardX > 0 ? -0.6f : 0.6f, 0);
    steer(0, 0);
    if (beat % 6 == 0) step(rt_, "event", qv::Json::array({beat < 24 ? "Punch" : "Kick", "PRESS"}));
}

void LevelBot::act() {
    ++frame_;
    game::IngameGui* hud = hudOf(rt_);
    if (hud && hud->game_ended_bool) {
        if (resultAt_ < 0) {
            resultAt_ = rt_.time().unscaledTime;
            steer(0, 0);
        }
        return;
    }
    if (!tapped_) {
        auto* starter = rt_.findObjectOfType<game::game_starter>();
        qv::EventSystem* events = qv::EventSystem::current();
        if (starter && events && starter->level_start_panel &&
            starter->level_start_panel->activeInHierarchy() &&
            events->tap(*starter->level_start_panel))
            tapped_ = true;
        return;
    }
    qv::GameObject* player = rt_.findWithTag("Player");
    if (!player) return steer(0, 0);
    const qv::Vec3 at = player->transform()->position();
    qv::GameObject* nearest = nullptr;
    float best = 0;
    for (qv::GameObject* enemy : rt_.findGameObjectsWithTag("Enemy")) {
        const float d = (enemy->transform()->position() - at).magnitude();
        if (!nearest || d < best) {
            nearest = enemy;
            best = d;
        }
    }
    if (!nearest) return steer(1, 0);  // on along the level (-x) toward the next area
    const qv::Vec3 to = nearest->transform()->position() - at;
    if (std::fabs(to.x) <= kReachX && std::fabs(to.z) <= kReachZ) return fight(*nearest, to.x);
    const float lineUpZ = std::clamp(at.z + to.z, -kBandZ, kBandZ) - at.z;
    if (blocking_ && step(rt_, "event", qv::Json::array({"Defend", "RELEASE"}))) blocking_ = false;
    // The stick is mirrored: right walks toward -x, up toward -z.
    const float length = std::sqrt(to.x * to.x + lineUpZ * lineUpZ);
    if (length < 1e-3f) return steer(0, 0);
    steer(-to.x / length, -lineUpZ / length);
}

bool LevelBot::finished() const {
    return resultAt_ >= 0 && rt_.time().unscaledTime >= resultAt_ + kResultSeconds;
}

std::string LevelBot::summary() const {
    return "bot: " + summary_.text(rt_);
}

}  // namespace app
