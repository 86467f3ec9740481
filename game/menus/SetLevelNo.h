#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/ui/text.h"

namespace game {

// A level button's own number, set by the scene.
class SetLevelNo : public qv::Behaviour {
  public:
    int LevelNum = 0;
    qv::Ref<qv::Text> MyText;

    void SetMyLevelNum(int Pr_Num);

    static void describe(qv::TypeBuilder<SetLevelNo>& t);
};

}  // namespace game
