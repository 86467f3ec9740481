#pragma once
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/ui/text.h"

namespace game {

// The level's portrait of the stored fighter: its picture on this object's image and its name.
// Index 0 of both lists is unused.
class Ingame_Player_Image_Name : public qv::Behaviour {
  public:
    std::vector<qv::SpriteRef> Players_Images;
    std::vector<std::string> Players_Names;
    qv::Ref<qv::Text> Player_Name_Text;

    void awake() override;
    void start() override;
    void onEnable() override;

    static void describe(qv::TypeBuilder<Ingame_Player_Image_Name>& t);

  private:
    void showStoredFighter();
};

}  // namespace game
