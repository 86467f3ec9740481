#include "tests/desktop/xvfb_display.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace qvtest {

XvfbDisplay::~XvfbDisplay() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    if (hadPrevious_)
        setenv("DISPLAY", previous_.c_str(), 1);
    else
        unsetenv("DISPLAY");
}

bool XvfbDisplay::start(int width, int height, std::string& why) {
    int fds[2];
    if (pipe(fds) != 0) {
        why = "no pipe for Xvfb";
        return false;
    }
    std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    std::string fd = std::to_string(fds[1]);
    pid_ = fork();
    if (pid_ == 0) {
        close(fds[0]);
        // Xvfb picks a free display number and writes it to the pipe once it accepts clients.
        std::vector<const char*> argv = {"Xvfb",     "-displayfd",   fd.c_str(),  "-screen",
                                         "0",        screen.c_str(), "-nolisten", "tcp",
                                         "-noreset", nullptr};
        execvp("Xvfb", const_cast<char* const*>(argv.data()));
        _exit(127);
    }
    close(fds[1]);
    if (pid_ < 0) {
        close(fds[0]);
        why = "cannot start Xvfb";
        return false;
    }
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char c = 0;
    while (poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(fds[0]);
    if (number.empty()) {
        why = "Xvfb did not start (is the xvfb package installed?)";
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
        return false;
    }
    if (const char* d = std::getenv("DISPLAY")) {
        previous_ = d;
        hadPrevious_ = true;
    }
    setenv("DISPLAY", (":" + number).c_str(), 1);
    return true;
}

}  // namespace qvtest

// Programs that draw load the software GL driver and D-Bus through SDL's video, which keep
// allocations the leak checker cannot trace through their frames, so it is off for them; the
// address and behaviour checks still run, and the desktop's input code is leak-checked by the
// tests that need no X server.
extern "C" const char* __lsan_default_options() {
    return "detect_leaks=0";
}
