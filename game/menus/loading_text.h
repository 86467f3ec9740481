#pragma once
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/core/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event.h"

namespace game {

// The loading panel of the menu and the level: loads the next scene in the background with
// a bar and a percentage, holds it at "99%" for 15 frames, then switches. It counts frames,
// so it runs while time is frozen. A scene that cannot be loaded is named on the panel, then
// the panel closes and the screen under it comes back.
class loading_text : public qv::Behaviour {
  public:
    static constexpr int kHoldFrames = 15;

    std::vector<qv::Ref<qv::GameObject>> objs;
    qv::Ref<qv::Text> percentage_loaded;
    qv::Ref<qv::Image> loading_bar;
    qv::Ref<qv::Image> loading_bar_bg;
    bool loaded = false;
    int counter = 0;
    // How long a failed load's message stays up (real seconds).
    float failure_seconds = 2.0f;
    // Called when a load failed and the panel closed (the screen under it shows again).
    qv::UiEvent onLoadFailed;

    void onEnable() override;

    // By message, with the scene's name.
    void start_loading(std::string scene_name);
    // Loads the active scene again.
    void start_loading_loaded();

    static void describe(qv::TypeBuilder<loading_text>& t);

  private:
    qv::Routine load(std::string scene_name, float timeScaleBefore);
    void fillBars(float fill);
};

}  // namespace game
