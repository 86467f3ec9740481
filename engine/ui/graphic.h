#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/reflection.h"
#include "engine/math/color.h"

namespace qv {

// A drawn UI element (image or text). The front end draws it in its RectTransform;
// raycastTarget says whether it catches touches (a graphic that does not catch lets them
// through to what lies under it).
class Graphic : public Behaviour {
  public:
    Color color = Color::white();
    bool raycastTarget = true;

    static void describe(TypeBuilder<Graphic>& t);
};

}  // namespace qv
