#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/reflection.h"

namespace qv {

// Where the player's ears are (normally on the main camera): positional sounds are
// attenuated and panned from the first active listener.
class AudioListener : public Behaviour {
  public:
    static void describe(TypeBuilder<AudioListener>& t) { t.base<Behaviour>(); }
};

}  // namespace qv
