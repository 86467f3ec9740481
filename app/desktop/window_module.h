#pragma once

namespace app {

struct DesktopOptions;

// The window is a module beside the program (built from the desktop front end, see
// app/CMakeLists.txt), opened only when a window is asked for, so headless runs never link SDL,
// OpenGL and the libraries they bring. The module takes the engine and the game from the
// program, which exports them.
inline constexpr const char* kWindowModuleFile = "quorvane_window.so";
// The module's one entry point: runs the window as runDesktop does and returns its exit code.
inline constexpr const char* kWindowEntry = "qv_run_window";
using WindowEntry = int (*)(const DesktopOptions* options);

}  // namespace app
