#pragma once

namespace game {
void registerLocalisationTypes();
}  // namespace game
