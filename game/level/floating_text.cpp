/*
 * Sets up a floating text once, in start: it schedules its own removal, gives its TextMesh a
 * random colour and shifts itself by offset.
 */
#include "game/level/floating_text.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/render/text_mesh.h"

namespace game {

void floating_text::start() {
    qv::Runtime& rt = runtime();
    // Does not depend on the branches below, so the text goes away even without colours or a mesh.
    rt.destroy(gameObject(), DestoryTime);
    if (random_colors.empty()) {
        qv::log::error("floating_text on '" + gameObject()->name +
                       "': random_colors lists no colour");
    } else if (auto* mesh = getComponent<qv::TextMesh>()) {
        // The upper bound is exclusive: with 3 colours, pick is 0, 1 or 2.
        const int pick = rt.random().range(0, static_cast<int>(random_colors.size()));
        mesh->color = random_colors[static_cast<size_t>(pick)];
    }
    // Added to the local position, so the shift is relative to the parent.
    transform()->setLocalPosition(transform()->localPosition() + offset);
}

void floating_text::describe(qv::TypeBuilder<floating_text>& t) {
    t.base<qv::Behaviour>();
    t.field("random_colors", &floating_text::random_colors)
        .field("DestoryTime", &floating_text::DestoryTime)
        .field("offset", &floating_text::offset)
        .field("RandomizeIntensity", &floating_text::RandomizeIntensity);
}

}  // namespace game
