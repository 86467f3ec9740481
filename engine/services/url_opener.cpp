/*
 * Checks an address against a short list of schemes, then records it or hands it to an external
 * program. open() goes through allowed(), the recording switch, the choice of program and
 * launch(), and stops at the first step that fails. The recording flag and the launcher path are
 * plain globals, so they keep their values until they are set again.
 */
#include "engine/services/url_opener.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "engine/core/class_state.h"
#include "engine/core/log.h"

namespace qv {

namespace {

// Recording unless the desktop front end asks for real opening: tests never open a browser.
bool recordingOn = true;
std::filesystem::path launcherProgram;

ClassWide<std::vector<std::string>>& openedList() {
    static ClassWide<std::vector<std::string>> list;
    return list;
}

// Searches from left to right and returns the first match that may be executed, or an empty path.
// An unset PATH falls back to two standard folders, while one set to nothing finds nothing.
std::filesystem::path findOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string_view dirs = path ? path : "/usr/bin:/bin";
    while (!dirs.empty()) {
        size_t colon = dirs.find(':');
        std::filesystem::path candidate = std::filesystem::path(dirs.substr(0, colon)) / name;
        // An empty entry, as in "/bin::/usr/bin", is skipped: joined with the name it would give a
        // path relative to the current folder.
        if (!dirs.substr(0, colon).empty() && access(candidate.c_str(), X_OK) == 0)
            return candidate;
        dirs = colon == std::string_view::npos ? std::string_view{} : dirs.substr(colon + 1);
    }
    return {};
}

// Runs `program url` detached: the child forks the opener and leaves at once, so the opener
// is adopted by init and nobody has to wait for it.
bool launch(const std::filesystem::path& program, const std::string& url) {
    pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        if (fork() == 0) {
            char* const argv[] = {const_cast<char*>(program.c_str()),
                                  const_cast<char*>(url.c_str()), nullptr};
            execv(program.c_str(), argv);
            // Reached only when execv fails. _exit skips the exit handlers and stdio buffers
            // copied from the parent process.
            _exit(127);
        }
        _exit(0);
    }
    int status = 0;
    // A signal can interrupt the wait; trying again makes sure the child is reaped.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // This is the status of the intermediate child; what the opener itself returns is not seen
    // here.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

bool UrlOpener::allowed(std::string_view url) {
    size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return false;
    std::string scheme(url.substr(0, colon));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    bool web = scheme == "http" || scheme == "https";
    if (web && url.substr(colon + 1, 2) != "//") return false;
    return web || scheme == "market" || scheme == "itms-apps";
}

bool UrlOpener::open(std::string_view url) {
    std::string text(url);
    if (!allowed(text)) {
        log::warn("Refused to open '" + text +
                  "': only http, https and store addresses are opened");
        return false;
    }
    if (recordingOn) {
        openedList()->push_back(text);
        return true;
    }
    std::filesystem::path program =
        launcherProgram.empty() ? findOnPath("xdg-open") : launcherProgram;
    // Checked before forking, since a failed exec in the detached process would not be reported
    // back.
    if (program.empty() || access(program.c_str(), X_OK) != 0) {
        log::error("Could not open '" + text + "': " +
                   (program.empty() ? std::string("xdg-open was not found")
                                    : program.string() + " cannot be run"));
        return false;
    }
    if (!launch(program, text)) {
        log::error("Could not open '" + text + "' with " + program.string());
        return false;
    }
    openedList()->push_back(text);
    return true;
}

void UrlOpener::setRecording(bool on) {
    recordingOn = on;
}
bool UrlOpener::recording() {
    return recordingOn;
}
const std::vector<std::string>& UrlOpener::opened() {
    return openedList().get();
}
void UrlOpener::setLauncher(std::filesystem::path program) {
    launcherProgram = std::move(program);
}

}  // namespace qv
