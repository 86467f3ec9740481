#pragma once
#include "game/localisation/WordTable.h"

namespace game {

// The interface words in Vietnamese.
class Vietniem : public WordTable<Vietniem> {
  public:
    static constexpr const char* kTypeName = "Vietniem";
    static const WordList kWords;
};

}  // namespace game
