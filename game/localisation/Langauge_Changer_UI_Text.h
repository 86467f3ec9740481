#pragma once
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/reflection.h"

namespace game {

// A text widget translated through the language files: its first text is the key.
class Langauge_Changer_UI_Text : public qv::Behaviour {
  public:
    std::string temp;  // the key
    bool save_orignal_word = false;

    void onEnable() override;

    static void describe(qv::TypeBuilder<Langauge_Changer_UI_Text>& t);
};

}  // namespace game
