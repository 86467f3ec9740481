#pragma once
#include "game/localisation/WordTable.h"

namespace game {

// The interface words in Indonesian.
class Indonesia : public WordTable<Indonesia> {
  public:
    static constexpr const char* kTypeName = "Indonesia";
    static const WordList kWords;
};

}  // namespace game
