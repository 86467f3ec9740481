#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/reflection.h"

namespace game {

// Keeps its object hidden before the release date (unless it is the language button or may
// show without the date).
class can_enable : public qv::Behaviour {
  public:
    bool is_language_changer_button = false;
    bool can_show_without_date = false;

    void start() override;

    static void describe(qv::TypeBuilder<can_enable>& t);
};

}  // namespace game
