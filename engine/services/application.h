#pragma once
#include "engine/core/system.h"

namespace qv {

class Runtime;

enum class Platform { Android, IPhone, Desktop };
enum class NetworkReachability { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };
enum class ScreenOrientation {
    Portrait,
    PortraitUpsideDown,
    LandscapeLeft,
    LandscapeRight,
    AutoRotation
};

// Facts about the running program, and requests the game makes of the platform that the
// front end carries out (quit, frame rate, screen sleep, orientation).
class Application : public System {
  public:
    static constexpr SystemOrder kOrder = SystemOrder::Application;
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSleepSetting = -2;

    static Application& of(Runtime& rt);
    explicit Application(Runtime&) {}

    static constexpr Platform platform() { return Platform::Desktop; }
    // The game's package identifier in the stores.
    static constexpr const char* identifier() { return "com.quorvane.game"; }
    static bool isMobilePlatform() { return platform() != Platform::Desktop; }
    static bool isDevelopmentBuild();

    // A setting (no probe): reachable unless the front end or a test says otherwise.
    NetworkReachability internetReachability() const { return reachability_; }
    void setInternetReachability(NetworkReachability r) { reachability_ = r; }

    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // -1: the front end's own rate.
    int targetFrameRate() const { return targetFrameRate_; }
    void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    // Seconds, or kNeverSleep / kSystemSleepSetting.
    int sleepTimeout() const { return sleepTimeout_; }
    void setSleepTimeout(int t) { sleepTimeout_ = t; }
    ScreenOrientation orientation() const { return orientation_; }
    void setOrientation(ScreenOrientation o) { orientation_ = o; }

  private:
    NetworkReachability reachability_ = NetworkReachability::ViaLocalAreaNetwork;
    bool quitRequested_ = false;
    int targetFrameRate_ = -1;
    int sleepTimeout_ = kSystemSleepSetting;
    ScreenOrientation orientation_ = ScreenOrientation::LandscapeLeft;
};

}  // namespace qv
