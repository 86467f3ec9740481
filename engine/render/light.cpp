/*
 * Registers the light's colour and intensity for reflection, on top of the behaviour's own.
 */
#include "engine/render/light.h"

#include "engine/core/reflection.h"

namespace qv {

void Light::describe(TypeBuilder<Light>& t) {
    t.base<Behaviour>();
    t.field("color", &Light::color).field("intensity", &Light::intensity);
}

}  // namespace qv
