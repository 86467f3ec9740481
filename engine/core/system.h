#pragma once

namespace qv {

class Runtime;

// An engine module that takes part in the frame (input, physics, animators, services).
// Systems run in the order they were added within each phase.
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
