/*
 * Keeps the surface size in two class-wide values; setting 0 x 600 stores 1 x 600, so the height
 * can serve as a divisor.
 */
#include "engine/core/screen.h"

#include "engine/core/class_state.h"

namespace qv {

namespace {
ClassWide<int> screenWidth(1280);
ClassWide<int> screenHeight(720);
}  // namespace

int Screen::width() {
    return screenWidth;
}
int Screen::height() {
    return screenHeight;
}

void Screen::setSize(int width, int height) {
    screenWidth = width < 1 ? 1 : width;
    screenHeight = height < 1 ? 1 : height;
}

}  // namespace qv
