#pragma once
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/reflection.h"
#include "engine/math/color.h"

namespace qv {

// Text standing in the 3D world (floating numbers over units). The front end draws it
// facing along the object's forward axis, centred on the object, characterSize world units
// per line.
class TextMesh : public Behaviour {
  public:
    std::string text;
    Color color = Color::white();
    float characterSize = 1;
    int fontSize = 0;  // 0: the front end's default

    static void describe(TypeBuilder<TextMesh>& t);
};

}  // namespace qv
