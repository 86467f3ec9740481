#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"

namespace game {

// The "i" button of a promotion: each press slides the privacy-policy button out or back.
class i_button_listner_script : public qv::Behaviour {
  public:
    qv::Ref<qv::GameObject> privacy_policy_button;
    bool alter = false;

    void i_button_listner();

    static void describe(qv::TypeBuilder<i_button_listner_script>& t);
};

}  // namespace game
