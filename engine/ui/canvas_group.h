#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/reflection.h"

namespace qv {

// Settings shared by a whole subtree: alpha multiplies down the tree, and a group that is
// not interactable or does not block raycasts switches that off for everything below it.
class CanvasGroup : public Behaviour {
  public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    static void describe(TypeBuilder<CanvasGroup>& t);
};

}  // namespace qv
