#include "app/headless/bot_fighter.h"

#include <algorithm>
#include <cmath>

#include "app/headless/bot_hands.h"
#include "engine/core/runtime.h"
#include "game/level/ExtraPowerController.h"
#include "game/level/IngameGui.h"
#include "game/model/DIRECTION.h"
#include "game/model/UNITSTATE.h"
#include "game/model/UnitState.h"
#include "game/player/HealthPickup.h"
#include "game/player/PlayerMovement.h"
#include "game/player/UIButton.h"
#include "game/units/EnemyActions.h"
#include "game/units/HealthSystem.h"

namespace app {

namespace {

using game::UNITSTATE;

// Where the bot stands to hit: this far from the enemy along the stage, not nearer than
// kTooClose (the blows land in front of the fists), not farther than kReachX.
constexpr float kStandOff = 0.8f;
constexpr float kTooClose = 0.45f;
constexpr float kReachX = 1.1f;
// Where the one-button attack runs up rather than throwing a close blow (along the stage).
constexpr float kRunUpFrom = 2.0f;
constexpr float kRunUpTo = 2.25f;
// The fists and feet reach a metre into depth (the fighter's hit box); the bot lines up
// closer than that and fights while within kReachZ.
constexpr float kLineUpZ = 0.3f;
constexpr float kReachZ = 0.8f;
// The player walks only inside this depth band; an enemy beyond it is met at its edge.
constexpr float kBandZ = 2.45f;
// A swing this close, by an enemy facing the bot, is blocked.
constexpr float kThreatX = 1.5f;
constexpr float kThreatZ = 1.1f;
// The block is let go after this many frames without a swing in sight; held this long, the
// bot stops waiting and hits back for a while whatever comes.
constexpr int kCalmFrames = 8;
constexpr int kLongestBlock = 45;
constexpr int kHitBackFrames = 60;
// Farther than this along the stage, the bot runs in (and ends the run with a running kick).
constexpr float kRunFrom = 5.0f;
constexpr float kRunningKickAt = 1.6f;
// A medic kit is used below this share of health, at most once in this many frames.
constexpr float kHurt = 0.35f;
constexpr int kHealFrames = 300;
// Pushed against a wall (the stage's end, a barrier) or a prop the fighter stands still, also
// in depth: after kStuckFrames of walking without moving the bot goes round for kDetourFrames,
// to the enemy's other side, or in depth round the prop while the enemy is kDetourInDepthFrom
// or farther along the stage.
constexpr int kStuckFrames = 20;
constexpr int kDetourFrames = 90;
constexpr float kDetourInDepthFrom = 2.5f;
// Below this share of health the bot fetches a health pick-up lying within kFetchX along the
// stage; one it has not reached in kFetchFrames is given up (it may lie out of reach).
constexpr float kFetchBelow = 0.6f;
constexpr float kFetchX = 10.0f;
constexpr int kFetchFrames = 360;
// Where the HUD shows the medic kit button.
constexpr const char* kMedicButton = "HUD/InGame/Medic";
constexpr const char* kPowerButton = "HUD/InGame/Power";

bool oneOf(UNITSTATE s, std::initializer_list<UNITSTATE> states) {
    return std::find(states.begin(), states.end(), s) != states.end();
}

UNITSTATE stateOf(const qv::GameObject& player) {
    const auto* state = player.getComponent<game::UnitState>();
    return state ? state->currentState : UNITSTATE::IDLE;
}

}  // namespace

BotFighter::BotFighter(qv::Runtime& rt, BotHands& hands) : rt_(rt), hands_(hands) {}

int BotFighter::draw(int n) {
    seed_ = seed_ * 1103515245u + 12345u;
    return static_cast<int>((seed_ >> 16) % static_cast<unsigned>(n));
}

BotFighter::Sight BotFighter::look(const qv::GameObject& player) const {
    Sight sight;
    sight.player = player.transform()->position();
    float best = 0;
    for (qv::GameObject* enemy : rt_.findGameObjectsWithTag("Enemy")) {
        const auto* actions = enemy->getComponent<game::EnemyActions>();
        if (actions && actions->isDead) continue;
        const qv::Vec3 to = enemy->transform()->position() - sight.player;
        if (actions && actions->enemyState == UNITSTATE::ATTACK && std::fabs(to.x) < kThreatX &&
            std::fabs(to.z) < kThreatZ)
            sight.threatened = true;
        // Depth costs more than distance along the stage: it is walked at half the speed.
        const float cost = std::fabs(to.x) + 2 * std::fabs(to.z);
        if (!sight.target || cost < best) {
            sight.target = enemy;
            sight.to = to;
            best = cost;
        }
    }
    return sight;
}

bool BotFighter::busyAttacking(const qv::GameObject& player) const {
    return oneOf(stateOf(player),
                 {UNITSTATE::PUNCH, UNITSTATE::KICK, UNITSTATE::ATTACK, UNITSTATE::JUMPKICK,
                  UNITSTATE::GROUNDPUNCH, UNITSTATE::GROUNDKICK, UNITSTATE::NewKick,
                  UNITSTATE::NewKick1, UNITSTATE::NewKick2, UNITSTATE::BigPunch});
}

bool BotFighter::facing(const qv::GameObject& player, float towardX) const {
    const auto* movement = player.getComponent<game::PlayerMovement>();
    if (!movement) return true;
    // Facing d looks along +x for Left (1) and -x for Right (-1).
    const float faced = static_cast<float>(static_cast<int>(movement->getCurrentDirection()));
    return faced * towardX > 0;
}

void BotFighter::act(qv::GameObject& player) {
    if (healCooldown_ > 0) --healCooldown_;
    heal(player);
    const Sight sight = look(player);
    if (plan_.empty() && wait_ == 0 && !sight.threatened && fetchHealth(player, sight)) return;
    if (!sight.target) {
        plan_.clear();
        hands_.hold("Defend", false);
        return walkOn();
    }
    // Blocks what it sees coming, between its own blows.
    if (hitBack_ > 0) --hitBack_;
    if (sight.threatened && hitBack_ == 0 && !busyAttacking(player) && plan_.empty()) {
        calmFrames_ = 0;
        hands_.stick(0, 0);
        hands_.hold("Defend", true);
        if (++blocked_ < kLongestBlock) return;
        hitBack_ = kHitBackFrames;
    }
    if (hands_.holding("Defend")) {
        if (hitBack_ == 0 && ++calmFrames_ < kCalmFrames) return;
        hands_.hold("Defend", false);
    }
    blocked_ = 0;
    if (!plan_.empty() || wait_ > 0) {
        hands_.stick(0, 0);
        return runPlan();
    }
    const float dx = std::fabs(sight.to.x);
    const float dz = std::fabs(sight.to.z);
    const UNITSTATE state = stateOf(player);
    if (state == UNITSTATE::RUN && dx < kRunningKickAt && dz < kReachZ) {
        hands_.stick(0, 0);
        hands_.press("Kick");
        wait_ = 40;
        return;
    }
    // At run-up distance the one-button attack picks a running attack (or the magic kick).
    if (dx > kRunUpFrom && dx < kRunUpTo && dz < kReachZ && facing(player, sight.to.x) &&
        draw(3) == 0) {
        hands_.stick(0, 0);
        hands_.press("AllinOne");
        wait_ = 50;
        return;
    }
    if (dx > kReachX || dx < kTooClose || dz > kReachZ) return approach(sight);
    if (!facing(player, sight.to.x)) return hands_.stick(sight.to.x > 0 ? -1.0f : 1.0f, 0);
    hands_.stick(0, 0);
    for (const Press& p : choosePlan(sight))
        plan_.push_back(p);
    runPlan();
}

void BotFighter::approach(const Sight& sight) {
    const bool moved = qv::Vec3::distance(sight.player, lastSpot_) > 0.005f;
    lastSpot_ = sight.player;
    if (moved || detour_ > 0) {
        stillFrames_ = 0;
    } else if (++stillFrames_ >= kStuckFrames) {
        // A blow that meets nothing also frees a stick that a grab left held.
        stillFrames_ = 0;
        detour_ = kDetourFrames;
        hands_.press("Punch");
    }
    // The spot a fist's length from the enemy on the side the bot is on, lined up in depth.
    float side = sight.to.x > 0 ? -1.0f : 1.0f;
    const qv::Vec3 enemy = sight.player + sight.to;
    if (detour_ > 0) {
        --detour_;
        // Far from the enemy, what stops it is a thing on the way (a crate at the side of the
        // walkway): it backs off a little and steps round it in depth toward the middle of the
        // walkway (the walk takes any push toward the thing for a wall), then walks on past it
        // at that depth. Near the enemy it is a wall: it goes to the enemy's other side.
        if (std::fabs(sight.to.x) > kDetourInDepthFrom) {
            const float toward = sight.to.x > 0 ? 1.0f : -1.0f;
            if (detour_ < kDetourFrames / 2) return steer({toward, 0, 0});
            return steer({-0.3f * toward, 0, sight.player.z > 0 ? -1.0f : 1.0f});
        }
        side = -side;
    }
    const float goalX = enemy.x + side * kStandOff;
    const float goalZ = std::clamp(enemy.z, -kBandZ, kBandZ);
    const float mx = goalX - sight.player.x;
    float mz = goalZ - sight.player.z;
    if (std::fabs(mz) < kLineUpZ && std::fabs(sight.to.z) <= kReachZ) mz = 0;
    if (std::fabs(sight.to.x) > kRunFrom && !hands_.stickHeld()) hands_.press("Run");
    steer({mx, 0, mz});
}

void BotFighter::steer(qv::Vec3 move) {
    const float length = std::sqrt(move.x * move.x + move.z * move.z);
    if (length < 1e-3f) return hands_.stick(0, 0);
    // The stick is mirrored: right walks toward -x, up toward -z.
    hands_.stick(-move.x / length, -move.z / length);
}

bool BotFighter::bigPunchOffered() const {
    const auto* hud = rt_.findObjectOfType<game::IngameGui>();
    const game::ExtraPowerController* power = hud ? hud->Big_punch.get() : nullptr;
    if (!power) return true;  // a practice stage without the HUD
    const auto* button = power->getComponent<game::UIButton>();
    return power->isActiveAndEnabled() && button && button->enabled();
}

BotFighter::Plan BotFighter::choosePlan(const Sight&) {
    switch (draw(12)) {
        case 0:
        case 1:
        case 2:
            return {{0, "Punch"}, {14, "Punch"}, {14, "Punch"}, {30, ""}};
        case 3:
        case 4:
            return {{0, "Kick"}, {16, "Kick"}, {16, "Kick"}, {34, ""}};
        case 5:
            return {{0, "Punch"}, {14, "Punch"}, {14, "Kick"}, {34, ""}};
        case 6:
            return {{0, "Jump"}, {12, "Kick"}, {50, ""}};
        case 7:
            return {{0, "NewKick"}, {45, ""}};
        case 8:
            return {{0, draw(2) ? "NewKick1" : "NewKick2"}, {50, ""}};
        case 9:
            // As a player: only while the HUD's big-punch button takes a press.
            if (bigPunchOffered()) return {{0, "BigPunch"}, {55, ""}};
            return {{0, "Punch"}, {14, "Punch"}, {14, "Punch"}, {30, ""}};
        case 10:
            // Take hold, two blows while holding, the throw: each press within its step.
            return {{0, "GRABCOMBO"},
                    {22, "GRABCOMBO"},
                    {20, "GRABCOMBO"},
                    {20, "GRABCOMBO"},
                    {50, ""}};
        default:
            return {{0, "AllinOne"}, {45, ""}};
    }
}

// Presses what is due: each press waits its frames after the one before.
void BotFighter::runPlan() {
    if (wait_ > 0) {
        --wait_;
        return;
    }
    while (!plan_.empty() && wait_ == 0) {
        const Press p = plan_.front();
        plan_.pop_front();
        if (!p.action.empty()) hands_.press(p.action);
        if (!plan_.empty()) wait_ = plan_.front().after;
    }
}

void BotFighter::heal(const qv::GameObject& player) {
    if (healCooldown_ > 0) return;
    const auto* health = player.getComponent<game::HealthSystem>();
    if (!health || health->MaxHp <= 0 ||
        static_cast<float>(health->CurrentHp) / static_cast<float>(health->MaxHp) >= kHurt)
        return;
    qv::GameObject* hudObject = rt_.findWithTag("ingamegui");
    const auto* hud = hudObject ? hudObject->getComponent<game::IngameGui>() : nullptr;
    if (!hud) return;
    if (hud->total_medic_packs > 0) {
        if (qv::GameObject* button = rt_.find(kMedicButton)) hands_.tap(*button);
        healCooldown_ = kHealFrames;
        return;
    }
    // Out of kits and outnumbered: a power strike from the stock clears the field.
    if (hud->total_power_packs > 0 && rt_.findGameObjectsWithTag("Enemy").size() >= 2) {
        if (qv::GameObject* button = rt_.find(kPowerButton)) hands_.tap(*button);
        healCooldown_ = kHealFrames;
    }
}

bool BotFighter::fetchHealth(const qv::GameObject& player, const Sight& sight) {
    const auto* health = player.getComponent<game::HealthSystem>();
    if (!health || health->MaxHp <= 0 ||
        static_cast<float>(health->CurrentHp) / static_cast<float>(health->MaxHp) >= kFetchBelow)
        return false;
    qv::GameObject* nearest = nullptr;
    for (game::HealthPickup* pickup : rt_.findObjectsOfType<game::HealthPickup>()) {
        qv::GameObject* go = pickup->gameObject();
        const qv::Vec3 at = go->transform()->position();
        if (go == givenUp_.get() || std::fabs(at.x - sight.player.x) > kFetchX) continue;
        if (!nearest || std::fabs(at.x - sight.player.x) <
                            std::fabs(nearest->transform()->position().x - sight.player.x))
            nearest = go;
    }
    if (!nearest) return false;
    if (nearest != fetching_.get()) {
        fetching_ = nearest;
        fetchFrames_ = 0;
    }
    if (++fetchFrames_ > kFetchFrames) {
        givenUp_ = nearest;
        return false;
    }
    hands_.hold("Defend", false);
    const qv::Vec3 at = nearest->transform()->position();
    steer({at.x - sight.player.x, 0, std::clamp(at.z, -kBandZ, kBandZ) - sight.player.z});
    return true;
}

void BotFighter::walkOn() {
    // On along the level (toward -x) to the next area.
    hands_.stick(1, 0);
}

void BotFighter::letGo() {
    plan_.clear();
    wait_ = 0;
    hands_.stick(0, 0);
    hands_.hold("Defend", false);
}

}  // namespace app
