#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"

namespace qv {
class LineRenderer;
class Renderer;
}  // namespace qv

namespace game {

// A line stretched from its object to `target`, turned to face it, drawn with `mat`.
class LineRenderControl : public qv::Behaviour {
  public:
    qv::Ref<qv::GameObject> target;
    qv::MaterialRef mat;
    qv::Ref<qv::LineRenderer> lR;
    qv::Ref<qv::Renderer> rend;

    void start() override;
    void update() override;

    static void describe(qv::TypeBuilder<LineRenderControl>& t);
};

}  // namespace game
