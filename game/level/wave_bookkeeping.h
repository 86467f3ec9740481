#pragma once
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace game {

class IngameGui;
struct EnemyWave;

// What every enemy death does in both wave controllers: the joystick springs back and takes
// touches again, the HUD's action buttons return, and the kill is counted for the level.
void noteEnemyDeath(const qv::Ref<qv::GameObject>& joystick, IngameGui* hud);
// Fills the level-progress bar's image with the share of the level's enemies killed.
void showLevelProgress(const qv::Ref<qv::GameObject>& bar, int total, int left);
// Makes the wave's barrier the camera rig's current area (the power buttons measure from it).
void showAreaToCamera(qv::GameObject* rig, const EnemyWave& wave);

}  // namespace game
