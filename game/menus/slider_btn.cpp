/*
 * Moves a scroll bar in tenths by rounding its value to a whole step, changing the step by one and
 * dividing back; without a bar both buttons do nothing.
 */
#include "game/menus/slider_btn.h"

#include <cmath>

namespace game {

namespace {
int tenths(const qv::Scrollbar& bar) {
    return static_cast<int>(std::lround(bar.value() * 10));
}
}  // namespace

void slider_btn::plus() {
    if (!bar_slider) return;
    const int step = tenths(*bar_slider);
    // At 0.34 the step is 3, so plus sets 0.4; at step 10 nothing moves.
    if (step <= 9) bar_slider->setValue(static_cast<float>(step + 1) / 10.0f);
}

void slider_btn::minus() {
    if (!bar_slider) return;
    const int step = tenths(*bar_slider);
    if (step > 0) bar_slider->setValue(static_cast<float>(step - 1) / 10.0f);
}

void slider_btn::describe(qv::TypeBuilder<slider_btn>& t) {
    t.base<qv::Behaviour>();
    t.field("bar_slider", &slider_btn::bar_slider);
    t.method("plus", &slider_btn::plus).method("minus", &slider_btn::minus);
}

}  // namespace game
