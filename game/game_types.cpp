/*
 * Registers the types of the engine and of the game in one call, group by group. A new group needs
 * its own call here to be registered along with the rest.
 */
#include "game/game_types.h"

#include "engine/anim/anim_types.h"
#include "engine/audio/audio_types.h"
#include "engine/content/content_types.h"
#include "engine/core/core_types.h"
#include "engine/physics/physics_types.h"
#include "engine/render/render_types.h"
#include "engine/ui/ui_types.h"
#include "game/ads/ads_types.h"
#include "game/ads/promotion_types.h"
#include "game/level/level_types.h"
#include "game/localisation/localisation_types.h"
#include "game/menus/menus_types.h"
#include "game/model/model_types.h"
#include "game/player/player_types.h"
#include "game/units/units_types.h"

namespace game {

void registerGameTypes() {
    qv::registerCoreTypes();
    qv::registerContentTypes();
    qv::registerAudioTypes();
    qv::registerAnimTypes();
    qv::registerPhysicsTypes();
    qv::registerRenderTypes();
    qv::registerUiTypes();
    // Game components name engine types as their base and in their fields, such as qv::Behaviour
    // and qv::Image, so the engine groups are kept ahead of the game's.
    registerModelTypes();
    registerPlayerTypes();
    registerUnitsTypes();
    registerLevelTypes();
    registerLocalisationTypes();
    registerMenusTypes();
    registerAdsTypes();
    registerPromotionTypes();
}

}  // namespace game
