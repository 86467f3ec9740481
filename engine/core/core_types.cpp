/*
 * Registers Transform, using its presence in the registry to skip repeats.
 */
#include "engine/core/core_types.h"

#include "engine/core/register.h"

namespace qv {

void registerCoreTypes() {
    auto& reg = types();
    if (reg.of<Transform>()) return;
    reg.addComponent<Transform>("Transform");
}

}  // namespace qv
