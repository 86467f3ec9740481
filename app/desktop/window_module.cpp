/*
 * Exports an unmangled entry that forwards to runDesktop; options must not be null.
 */
#include "app/desktop/window_module.h"

#include "app/desktop/desktop_app.h"

extern "C" [[gnu::visibility("default")]] int qv_run_window(const app::DesktopOptions* options) {
    return app::runDesktop(*options);
}
