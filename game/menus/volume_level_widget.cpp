/*
 * Keeps a slider, a number and a running volume in step with one stored level. Each change is
 * written to the preferences first, then read back by stored and copied to all three, so the
 * stored value decides what is shown. The slider stores its exact position, while the buttons work
 * in whole tenths from the displayed number.
 */
#include "game/menus/volume_level_widget.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/core/runtime.h"
#include "engine/services/prefs.h"

namespace game {

namespace {
constexpr float kSeedLevel = 0.5f;
}

float volume_level_widget::stored() {
    qv::Prefs& prefs = qv::Prefs::of(runtime());
    // Seed and fallback are the same, so a level not stored yet reads as 0.5 and shows 5.
    prefs.seedFloat(key_, kSeedLevel);
    return prefs.getFloat(key_, kSeedLevel);
}

void volume_level_widget::showTenths(float level) {
    if (_NumText) _NumText->text = std::to_string(std::lround(level * 10));
}

void volume_level_widget::start() {
    set_value();
}

void volume_level_widget::onEnable() {
    set_value();
}

void volume_level_widget::set_value() {
    const float level = stored();
    // Set without notifying, since on_slider_change ends here and could otherwise be called again
    // by its own update.
    if (sen_slider) sen_slider->setValueWithoutNotify(level);
    // The number follows too, so the widget never shows another level than the slider.
    showTenths(level);
    volume_ = level;
}

void volume_level_widget::on_slider_change() {
    if (!sen_slider) return;
    qv::Prefs::of(runtime()).setFloat(key_, std::clamp(sen_slider->value(), 0.0f, 1.0f));
    set_value();
}

void volume_level_widget::step(int by) {
    if (!_NumText) return;
    // Counting starts from the text, not the stored level: a slider at 0.34 shows 3, and plus then
    // stores 0.4. Text that is no number counts as 0.
    int tenths = std::atoi(_NumText->text.c_str());
    if ((by > 0 && tenths <= 9) || (by < 0 && tenths > 0)) {
        tenths += by;
        qv::Prefs::of(runtime()).setFloat(key_, static_cast<float>(tenths) / 10.0f);
        set_value_Text();
    }
    _NumText->text = std::to_string(tenths);
}

void volume_level_widget::PlusClicked() {
    step(1);
}

void volume_level_widget::MinusClicked() {
    step(-1);
}

void volume_level_widget::set_value_Text() {
    const float level = stored();
    // The slider follows the buttons at once, or it would show another level than the number.
    if (sen_slider) sen_slider->setValueWithoutNotify(level);
    showTenths(level);
    volume_ = level;
}

void volume_level_widget::describe(qv::TypeBuilder<volume_level_widget>& t) {
    t.base<qv::Behaviour>();
    t.field("sen_slider", &volume_level_widget::sen_slider)
        .field("_NumText", &volume_level_widget::_NumText);
    t.method("set_value", &volume_level_widget::set_value)
        .method("on_slider_change", &volume_level_widget::on_slider_change)
        .method("PlusClicked", &volume_level_widget::PlusClicked)
        .method("MinusClicked", &volume_level_widget::MinusClicked)
        .method("set_value_Text", &volume_level_widget::set_value_Text);
}

}  // namespace game
