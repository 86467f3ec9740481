#include "game/menus/purchase_meta.h"

#include <string>

namespace game {

void purchase_meta::awake() {
    // Shown before anything reads the label, such as a purchase on the first frame.
    showPrice();
}

void purchase_meta::start() {
    showPrice();
}

void purchase_meta::showPrice() {
    if (text_label) text_label->text = std::to_string(price);
}

void purchase_meta::describe(qv::TypeBuilder<purchase_meta>& t) {
    t.base<qv::Behaviour>();
    t.field("text_label", &purchase_meta::text_label)
        .field("number_of_items", &purchase_meta::number_of_items)
        .field("price", &purchase_meta::price);
}

}  // namespace game
