#pragma once
#include <map>
#include <string>
#include <variant>

namespace qv {
class Runtime;
}

namespace app {

// What a run of the level came to, as the bot and replays report it:
// "won, time 01:23, 12 kills, 250 coins; stored: levels_unlocked 1 -> 2, ..." (the stored
// values that changed since the summary was made). Outside a level: "unfinished; stored: ...".
class LevelSummary {
  public:
    using Stored = std::map<std::string, std::variant<int, float, std::string>>;

    // Every value in the runtime's preferences store.
    static Stored stored(qv::Runtime& rt);

    explicit LevelSummary(Stored before) : before_(std::move(before)) {}
    std::string text(qv::Runtime& rt) const;

  private:
    Stored before_;
};

}  // namespace app
