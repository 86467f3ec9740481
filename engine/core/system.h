#pragma once

namespace qv {

class Runtime;

// Every engine system, in the order the systems run within each step of the frame
// (docs/architecture.md, "The frame"). This list is the one place that order is declared:
// creating the systems in another order changes nothing. Each system names its place as
// `static constexpr SystemOrder kOrder`.
enum class SystemOrder {
    // Step 1, frame start.
    SceneManager,  // a scene made ready activates first, so its widgets see this frame's input
    Input,         // latches the platform's touches, keys and axes,
    Ui,            // which the event system then delivers to the widgets
    Audio,         // voices advance by the real frame time; finished ones end
    AdMediation,   // a loaded banner is shown, an ad shown long enough closes
    WebRequests,   // completed transfers are handed over
    // Step 2, each physics step.
    Physics,
    // Step 5.
    Animators,
    // No step of their own.
    Assets,
    Render,
    Prefs,
    Application,
};

// An engine module that takes part in the frame (input, physics, animators, services).
class System {
  public:
    virtual ~System() = default;
    // Step 1: latch input and deliver UI pointer events; completed requests are handed over.
    virtual void frameStart() {}
    // Step 2, once per physics step after fixedUpdate: step the world and report contacts.
    virtual void physicsStep(float) {}
    // Step 5: advance animators by the scaled frame time.
    virtual void animate(float) {}
    // Called when an object is about to be destroyed, so systems drop what points at it.
    virtual void objectDestroyed(class GameObject&) {}
};

}  // namespace qv
