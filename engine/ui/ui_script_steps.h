#pragma once

namespace qv {

// Headless script steps for the UI (idempotent):
//   "tap": "PATH"                          taps the named widget at the centre of its rectangle;
//   "drag": {"path": "PATH", "to": [x, y]} presses it there and drags to a screen point.
// Both go through the event system's normal routing, so a covered widget is not hit.
void registerUiScriptSteps();

}  // namespace qv
