#pragma once
#include "game/localisation/WordTable.h"

namespace game {

// The interface words in Chinese (simplified).
class Chinese : public WordTable<Chinese> {
  public:
    static constexpr const char* kTypeName = "Chinese";
    static const WordList kWords;
};

}  // namespace game
