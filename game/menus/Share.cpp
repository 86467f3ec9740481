/*
 * Passes a title, subject and message to the platform's share sheet, then shows a short notice if
 * the scene has one. The shorter calls all lead to the three-argument CallShare, which also
 * restarts the notice.
 */
#include "game/menus/Share.h"

#include "engine/core/log.h"
#include "engine/services/share_sheet.h"
#include "game/ads/links.h"

namespace game {

void Share::share_game() {
    CallShare();
}

void Share::CallShare() {
    CallShare(kTitle, kSubject, kBodyStart + links::rate_us_link.get());
}

void Share::CallShare(const std::string& handline, const std::string& subject,
                      const std::string& text) {
    qv::log::dev("share call start");
    qv::ShareSheet::share(handline, subject, text);
    qv::log::dev("share call end");
    if (shared_notice && gameObject()->activeInHierarchy()) {
        // Without this stop, sharing again 1.5 s into a 2 s notice would hide the new notice after
        // 0.5 s, when the first routine ran out.
        stopCoroutine(notice_);
        notice_ = startCoroutine(showNotice());
    }
}

qv::Routine Share::showNotice() {
    shared_notice->setActive(true);
    co_await qv::waitRealSeconds(notice_seconds);
    // Checked again because the notice may have been destroyed during the wait.
    if (shared_notice) shared_notice->setActive(false);
}

void Share::describe(qv::TypeBuilder<Share>& t) {
    t.base<qv::Behaviour>();
    t.field("title", &Share::title)
        .field("content", &Share::content)
        .field("shared_notice", &Share::shared_notice)
        .field("notice_seconds", &Share::notice_seconds);
    t.method("share_game", &Share::share_game);
}

}  // namespace game
