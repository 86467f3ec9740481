#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"

namespace game {

// A panel's own close button: hides the panel, clicks, and shows the screen it covered.
class panel_closer : public qv::Behaviour {
  public:
    // Shown again on close; unset: the panel was an overlay.
    qv::Ref<qv::GameObject> show_on_close;

    void close();

    static void describe(qv::TypeBuilder<panel_closer>& t);
};

}  // namespace game
