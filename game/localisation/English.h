#pragma once
#include "game/localisation/WordTable.h"

namespace game {

// The interface words in English.
class English : public WordTable<English> {
  public:
    static constexpr const char* kTypeName = "English";
    static const WordList kWords;
};

}  // namespace game
