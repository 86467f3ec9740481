#pragma once
#include <sys/types.h>
#include <string>

namespace qvtest {

// A private X server (Xvfb) for the desktop tests and benchmarks, so they draw the same
// pictures on any machine and never open windows on the user's screen. Started by start(),
// stopped with the object. DISPLAY names it while it runs.
class XvfbDisplay {
  public:
    XvfbDisplay() = default;
    ~XvfbDisplay();
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    // False with the reason when Xvfb is missing or does not come up.
    bool start(int width, int height, std::string& why);

  private:
    pid_t pid_ = -1;
    std::string previous_;
    bool hadPrevious_ = false;
};

}  // namespace qvtest
