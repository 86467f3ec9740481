#include "game/level/level_types.h"

#include "engine/core/register.h"
#include "game/level/CamController.h"
#include "game/level/CamShake.h"
#include "game/level/CamSlowMotionDelay.h"
#include "game/level/CameraFollowRotate.h"
#include "game/level/GameManager1.h"
#include "game/level/LevelData.h"
#include "game/level/OrbitViewer.h"
#include "game/level/Space.h"
#include "game/level/camerarotate.h"

namespace game {

void registerLevelTypes() {
    auto& reg = qv::types();
    if (reg.of<GameManager1>()) return;
    reg.addRecord<LevelData>("LevelData");
    reg.addComponent<GameManager1>("GameManager1");
    reg.addEnum<Space>("Space", {{"World", 0}, {"Self", 1}});
    reg.addComponent<CamShake>("CamShake");
    reg.addComponent<CamSlowMotionDelay>("CamSlowMotionDelay");
    reg.addComponent<CamController>("CamController");
    reg.addComponent<CameraFollowRotate>("CameraFollowRotate");
    reg.addComponent<camerarotate>("camerarotate");
    reg.addComponent<OrbitViewer>("OrbitViewer");
}

}  // namespace game
