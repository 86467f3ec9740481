#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// Opens web and store addresses in the user's browser or store app. The address is handed
// to the platform's opener as one argument, never through a shell. Only http:, https:,
// market: and itms-apps: addresses are opened; anything else is refused and logged.
class UrlOpener {
  public:
    // True when the address was handed over (or, when recording, recorded).
    static bool open(std::string_view url);
    static bool allowed(std::string_view url);

    // Addresses are recorded instead of opened until the desktop front end calls
    // setRecording(false); tests and the headless runner keep recording.
    static void setRecording(bool on);
    static bool recording();
    // Addresses opened (or recorded) since the current runtime started.
    static const std::vector<std::string>& opened();

    // The program that opens an address (default: xdg-open found on PATH).
    static void setLauncher(std::filesystem::path program);
};

}  // namespace qv
