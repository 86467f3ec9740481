/*
 * Registers the type under CameraFollowCut and adds no fields.
 */
#include "game/level/CameraFollowCutscene.h"

namespace game {

void CameraFollowCutscene::describe(qv::TypeBuilder<CameraFollowCutscene>& t) {
    t.base<CameraFollowCut>();
}

}  // namespace game
