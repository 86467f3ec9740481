#pragma once
#include "game/localisation/WordTable.h"

namespace game {

// The interface words in Russian.
class Russia : public WordTable<Russia> {
  public:
    static constexpr const char* kTypeName = "Russia";
    static const WordList kWords;
};

}  // namespace game
