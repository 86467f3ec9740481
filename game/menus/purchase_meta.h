#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/ui/text.h"

namespace game {

// The price tag of a buy button: a pack of `number_of_items` for `price` coins, shown on
// `text_label`. Fighter and weapon prices are tags too, so every price is a whole number the
// content checker sees.
class purchase_meta : public qv::Behaviour {
  public:
    qv::Ref<qv::Text> text_label;
    int number_of_items = 1;
    int price = 0;

    void awake() override;
    void start() override;

    static void describe(qv::TypeBuilder<purchase_meta>& t);

  private:
    void showPrice();
};

}  // namespace game
