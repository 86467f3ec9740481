#include "app/headless/content_gate.h"

#include <cstdio>

#include "engine/content/content_checker.h"
#include "engine/content/language_file.h"

namespace app {

namespace {
qv::ContentReport checkAndPrint(const std::filesystem::path& dir) {
    qv::ContentReport report = qv::checkContent(dir);
    for (auto& e : report.errors)
        std::fprintf(stderr, "%s\n", e.describe().c_str());
    return report;
}
}  // namespace

bool contentIsSound(const std::filesystem::path& dir) {
    qv::ContentReport report = checkAndPrint(dir);
    if (report.ok()) return true;
    std::fprintf(stderr, "quorvane: %zu content problem(s) in %s; not starting\n",
                 report.errors.size(), dir.string().c_str());
    return false;
}

int runContentCheck(const std::filesystem::path& dir) {
    qv::ContentReport report = checkAndPrint(dir);
    // A broken language file does not stop the game (that language shows its keys), but the
    // check lists it.
    for (qv::ContentError& e : qv::checkLanguageFiles(dir)) {
        std::fprintf(stderr, "%s\n", e.describe().c_str());
        report.add(std::move(e));
    }
    std::fprintf(report.ok() ? stdout : stderr,
                 "content check of %s: %d files read, %zu problem(s)\n", dir.string().c_str(),
                 report.filesRead, report.errors.size());
    return report.ok() ? 0 : 2;
}

}  // namespace app
