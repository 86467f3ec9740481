#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"

namespace game {

// Opens the level panel's other views over its fixed list: one level a page, or the maps.
// Each view closes itself.
class level_selection_views : public qv::Behaviour {
  public:
    qv::Ref<qv::GameObject> pages;
    qv::Ref<qv::GameObject> maps;

    void onEnable() override;

    void show_pages();
    void show_maps();

    static void describe(qv::TypeBuilder<level_selection_views>& t);
};

}  // namespace game
