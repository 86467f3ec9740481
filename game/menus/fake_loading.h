#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

class preloadingscene;

// The boot screen's timed bar: it fills over timeToLoad seconds, then lets the background
// load of the menu show.
class fake_loading : public qv::Behaviour {
  public:
    qv::Ref<qv::Text> PercentageText;
    qv::Ref<qv::Image> buttonToLoad;
    qv::Ref<preloadingscene> preloadingscene_script;
    // The bar's duration; while it runs, the time elapsed.
    float timeToLoad = 5.0f;
    float originalTime = 0;
    bool canRun = true;

    void onEnable() override;
    void update() override;

    static void describe(qv::TypeBuilder<fake_loading>& t);
};

}  // namespace game
