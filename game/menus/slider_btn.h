#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/ui/scrollbar.h"

namespace game {

// Plus and minus buttons beside a scroll bar: they move its value by a tenth within 0..1.
class slider_btn : public qv::Behaviour {
  public:
    qv::Ref<qv::Scrollbar> bar_slider;

    void plus();
    void minus();

    static void describe(qv::TypeBuilder<slider_btn>& t);
};

}  // namespace game
