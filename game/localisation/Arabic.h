#pragma once
#include "game/localisation/WordTable.h"

namespace game {

// The interface words in Arabic, in logical order: the shaper joins and orders it for drawing.
class Arabic : public WordTable<Arabic> {
  public:
    static constexpr const char* kTypeName = "Arabic";
    static const WordList kWords;
};

}  // namespace game
