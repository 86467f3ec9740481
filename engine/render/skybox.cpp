/*
 * Describes the sky component's base and its material to reflection.
 */
#include "engine/render/skybox.h"

namespace qv {

void Skybox::describe(TypeBuilder<Skybox>& t) {
    t.base<Behaviour>();
    t.field("material", &Skybox::material);
}

}  // namespace qv
