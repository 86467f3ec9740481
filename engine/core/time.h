#pragma once
#include <cstdint>

namespace qv {

// Frame clock. Scaled values follow timeScale; unscaled and real ones do not.
struct Time {
    double time = 0;      // game seconds since start
    float deltaTime = 0;  // game seconds of this frame (the step length in physics steps)
    double unscaledTime = 0;
    float unscaledDeltaTime = 0;
    double realtimeSinceStartup = 0;
    double levelLoadTime = 0;  // game time at the last scene load
    double fixedTime = 0;      // game time of the last physics step
    int64_t frameCount = 0;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;  // a longer real frame is counted as this
    int maxPhysicsStepsPerFrame = 8;
    float timeScale = 1;

    double timeSinceLevelLoad() const { return time - levelLoadTime; }
};

}  // namespace qv
