#pragma once
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/core/routine.h"

namespace game {

// Shares the game: the platform's share sheet with a fixed message and the store address.
// On the desktop the text goes to the clipboard and `shared_notice` says so for a moment.
class Share : public qv::Behaviour {
  public:
    static constexpr const char* kTitle = "Quorvane";
    static constexpr const char* kSubject = "Real awesome game";
    static constexpr const char* kBodyStart = "Try this game as a challenge ";

    std::string title;
    std::string content;
    // Shown for notice_seconds (real time) after a desktop share.
    qv::Ref<qv::GameObject> shared_notice;
    float notice_seconds = 2.0f;

    void share_game();
    void CallShare();
    void CallShare(const std::string& handline, const std::string& subject,
                   const std::string& text);

    static void describe(qv::TypeBuilder<Share>& t);

  private:
    qv::Routine showNotice();
    qv::RoutineHandle notice_;
};

}  // namespace game
