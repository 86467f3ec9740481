#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/class_state.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace game {

// What the music and the sound level widgets share: a slider (0..1) and a whole-number text
// (0..10) over one stored level, with plus and minus buttons that step the text by a tenth.
class volume_level_widget : public qv::Behaviour {
  public:
    qv::Ref<qv::Slider> sen_slider;
    qv::Ref<qv::Text> _NumText;

    void start() override;
    void onEnable() override;

    void set_value();
    void on_slider_change();
    void PlusClicked();
    void MinusClicked();
    void set_value_Text();

    static void describe(qv::TypeBuilder<volume_level_widget>& t);

  protected:
    // The stored level's key and the running game's volume it feeds.
    volume_level_widget(const char* key, qv::ClassWide<float>& volume)
        : key_(key), volume_(volume) {}

  private:
    float stored();
    void showTenths(float level);
    void step(int by);

    const char* key_;
    qv::ClassWide<float>& volume_;
};

}  // namespace game
