#pragma once
#include "game/localisation/WordTable.h"

namespace game {

// The interface words in Japanese.
class Japanese : public WordTable<Japanese> {
  public:
    static constexpr const char* kTypeName = "Japanese";
    static const WordList kWords;
};

}  // namespace game
