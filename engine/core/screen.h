#pragma once

namespace qv {

// Size of the drawing surface in pixels: set by the front end, 1280 x 720 headless.
// Class-wide, so every fresh runtime starts at the headless size.
class Screen {
  public:
    static int width();
    static int height();
    // Sizes below one pixel are taken as one, so aspect ratios never divide by zero.
    static void setSize(int width, int height);
    static float aspect() { return static_cast<float>(width()) / static_cast<float>(height()); }
};

}  // namespace qv
