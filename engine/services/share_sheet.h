#pragma once
#include <functional>
#include <string>
#include <vector>

namespace qv {

struct ShareRequest {
    std::string title;
    std::string subject;
    std::string body;
};

// Shares a text the way the platform does. On the desktop the body goes to the clipboard
// hook the front end installs; every share is also recorded (headless and tests read it).
class ShareSheet {
  public:
    using ClipboardHook = std::function<void(const std::string& text)>;

    static void share(std::string title, std::string subject, std::string body);
    // Shares since the current runtime started.
    static const std::vector<ShareRequest>& shared();
    // Stays installed across runtimes; an empty hook removes it.
    static void setClipboardHook(ClipboardHook hook);
};

}  // namespace qv
