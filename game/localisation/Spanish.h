#pragma once
#include "game/localisation/WordTable.h"

namespace game {

// The interface words in Spanish.
class Spanish : public WordTable<Spanish> {
  public:
    static constexpr const char* kTypeName = "Spanish";
    static const WordList kWords;
};

}  // namespace game
