/*
 * Fetches or creates the runtime's Application system and passes on the log module's
 * development-build flag.
 */
#include "engine/services/application.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace qv {

Application& Application::of(Runtime& rt) {
    if (auto* s = rt.system<Application>()) return *s;
    return rt.addSystem<Application>(rt);
}

bool Application::isDevelopmentBuild() {
    return log::developmentBuild();
}

}  // namespace qv
