/*
 * Records each shared text in a list, after passing the body to the installed hook if there is
 * one.
 */
#include "engine/services/share_sheet.h"

#include "engine/core/class_state.h"
#include "engine/core/log.h"

namespace qv {

namespace {
ClassWide<std::vector<ShareRequest>>& sharedList() {
    static ClassWide<std::vector<ShareRequest>> list;
    return list;
}
ShareSheet::ClipboardHook& clipboardHook() {
    static ShareSheet::ClipboardHook hook;
    return hook;
}
}  // namespace

void ShareSheet::share(std::string title, std::string subject, std::string body) {
    if (clipboardHook()) {
        clipboardHook()(body);
        log::info("Share \"" + title + "\": the text is on the clipboard");
    }
    // Comes last because the moves may leave title and body empty, and the hook and the log line
    // still need them.
    sharedList()->push_back({std::move(title), std::move(subject), std::move(body)});
}

const std::vector<ShareRequest>& ShareSheet::shared() {
    return sharedList().get();
}

void ShareSheet::setClipboardHook(ClipboardHook hook) {
    clipboardHook() = std::move(hook);
}

}  // namespace qv
