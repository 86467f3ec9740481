/*
 * Sets a button's label, icon and click from one stored answer, yes_no_rate_us. Both lifecycle
 * hooks go through refresh, which finds the label again and then rebuilds the button. The click
 * reads the answer anew, so the page it opens follows the value at that moment, not the label
 * drawn earlier.
 */
#include "game/menus/rate_us_check.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/services/prefs.h"
#include "engine/services/url_opener.h"
#include "engine/ui/button.h"
#include "game/ads/links.h"
#include "game/localisation/Language_Changer_Manager.h"

namespace game {

namespace {
// Depth-first search: the object's own Text wins, then the first one found down each child in
// order; null when the whole subtree has none.
qv::Text* textInChildren(qv::GameObject& go) {
    if (auto* t = go.getComponent<qv::Text>()) return t;
    for (qv::Transform* child : go.transform()->children())
        if (qv::Text* t = textInChildren(*child->gameObject())) return t;
    return nullptr;
}
}  // namespace

void rate_us_check::start() {
    refresh();
}

void rate_us_check::onEnable() {
    refresh();
}

void rate_us_check::refresh() {
    text = qv::Ref<qv::Text>(textInChildren(*gameObject()));
    Do_Rate_Us_Things();
}

bool rate_us_check::declined() {
    return qv::Prefs::of(runtime()).getInt("yes_no_rate_us") == 0;
}

void rate_us_check::Do_Rate_Us_Things() {
    const bool moreGames = declined();
    std::string label = moreGames ? kMoreGames : kRateUs;
    // The English label doubles as the lookup key; without a language manager it is shown as it
    // is.
    if (Language_Changer_Manager* words = Language_Changer_Manager::instance.get().get())
        label = words->GetText(label);
    if (text) text->text = label;
    if (auto* button = getComponent<qv::Button>()) {
        // Every refresh comes through here, so old listeners must go first or one click would open
        // several pages.
        button->onClick.removeAllListeners();
        button->onClick.addListener([self = qv::Ref<rate_us_check>(this)] {
            if (rate_us_check* check = self.get()) check->call_listner();
        });
    }
    if (moreGames && icon) icon->sprite = more_Games;
}

void rate_us_check::call_listner() {
    qv::UrlOpener::open(declined() ? links::more_games_link.get() : links::rate_us_link.get());
}

void rate_us_check::describe(qv::TypeBuilder<rate_us_check>& t) {
    t.base<qv::Behaviour>();
    t.field("text", &rate_us_check::text)
        .field("icon", &rate_us_check::icon)
        .field("more_Games", &rate_us_check::more_Games)
        .field("rate_us", &rate_us_check::rate_us);
    t.method("Do_Rate_Us_Things", &rate_us_check::Do_Rate_Us_Things)
        .method("call_listner", &rate_us_check::call_listner);
}

}  // namespace game
