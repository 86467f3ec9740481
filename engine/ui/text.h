#pragma once
#include <string>

#include "engine/core/reflection.h"
#include "engine/ui/graphic.h"

namespace qv {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// A label. The front end lays the text out in the element's rectangle; with bestFit it
// picks the largest size between the two limits that fits.
class Text : public Graphic {
  public:
    std::string text;
    FontRef font;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool bestFit = false;
    int bestFitMinSize = 10;
    int bestFitMaxSize = 40;

    static void describe(TypeBuilder<Text>& t);
};

}  // namespace qv
