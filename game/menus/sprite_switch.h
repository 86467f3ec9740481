#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/ui/image.h"

namespace game {

// A music or sound switch button's icon: image_2 while its switch is muted, image_1 otherwise.
class sprite_switch : public qv::Behaviour {
  public:
    qv::SpriteRef image_1;
    qv::SpriteRef image_2;
    // Follows "Music" when set, "Sound" otherwise.
    bool isMusic = true;
    qv::Ref<qv::Image> image_com;

    void start() override;
    // Sent by the music and the sound switches.
    void sprite_swap();
    void sprite_swap2();

    static void describe(qv::TypeBuilder<sprite_switch>& t);

  private:
    void follow(const char* key);
};

}  // namespace game
