#pragma once
#include "engine/core/reflection.h"
#include "game/level/CameraFollowCut.h"

namespace game {

// The second cut-scene camera: the same fields and the same follow as CameraFollowCut.
class CameraFollowCutscene : public CameraFollowCut {
  public:
    static void describe(qv::TypeBuilder<CameraFollowCutscene>& t);
};

}  // namespace game
