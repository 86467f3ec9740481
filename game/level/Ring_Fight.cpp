/*
 * Draws one random index at start and uses it for both the ring's colour and its image, so the two
 * lists must share an order.
 */
#include "game/level/Ring_Fight.h"

#include "engine/core/runtime.h"
#include "engine/render/renderer.h"

namespace game {

void Ring_Fight::start() {
    if (Color_of_ring.empty()) return;
    const int count = static_cast<int>(Color_of_ring.size());
    const int a = runtime().random().range(0, count);
    if (auto* ring = getComponent<qv::Renderer>()) ring->setColor(Color_of_ring[a]);
    if (Ring_image.empty()) return;
    for (const qv::Ref<qv::GameObject>& image : Ring_image)
        if (qv::GameObject* go = image.get()) go->setActive(false);
    // With 4 colours and 3 images, index 3 leaves every image hidden.
    if (a < static_cast<int>(Ring_image.size()))
        if (qv::GameObject* go = Ring_image[a].get()) go->setActive(true);
}

void Ring_Fight::describe(qv::TypeBuilder<Ring_Fight>& t) {
    t.base<qv::Behaviour>();
    t.field("Color_of_ring", &Ring_Fight::Color_of_ring)
        .field("Ring_image", &Ring_Fight::Ring_image);
}

}  // namespace game
