#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

// A button that asks for a rating until the player declined, and offers the publisher's
// other games after: "RATE US" or "MORE GAMES", with one click action whichever it shows.
class rate_us_check : public qv::Behaviour {
  public:
    static constexpr const char* kRateUs = "RATE US";
    static constexpr const char* kMoreGames = "MORE GAMES";

    qv::Ref<qv::Text> text;
    qv::Ref<qv::Image> icon;
    qv::SpriteRef more_Games;
    qv::SpriteRef rate_us;

    void start() override;
    void onEnable() override;

    // Relabels and rebinds the button after the stored answer.
    void Do_Rate_Us_Things();
    // The click: the store page, or the publisher's page once the player declined.
    void call_listner();

    static void describe(qv::TypeBuilder<rate_us_check>& t);

  private:
    void refresh();
    bool declined();
};

}  // namespace game
