#pragma once
#include <optional>
#include <string>

#include "app/headless/level_bot.h"
#include "app/headless/menu_bot.h"

namespace qv {
class Runtime;
}

namespace app {

// The bot of a run: the level bot when the run starts in the level scene, the menu bot (which
// hands each level to a level bot) from any other scene, as the headless runner picks them.
class SceneBot {
  public:
    SceneBot(qv::Runtime& rt, const std::string& scene);

    void act();
    bool finished() const;
    std::string summary() const;

  private:
    std::optional<LevelBot> level_;
    std::optional<MenuBot> menu_;
};

}  // namespace app
