#pragma once
#include "game/localisation/WordTable.h"

namespace game {

// The interface words in Turkish.
class Turkey : public WordTable<Turkey> {
  public:
    static constexpr const char* kTypeName = "Turkey";
    static const WordList kWords;
};

}  // namespace game
