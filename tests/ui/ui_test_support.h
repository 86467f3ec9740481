#pragma once
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/math/vec.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace qv::test {

// A root canvas at one pixel per unit on a 1280 x 720 screen.
inline Canvas* makeCanvas(Runtime& rt, const std::string& name = "Canvas") {
    Screen::setSize(1280, 720);
    GameObject* go = rt.createObject(name);
    go->addComponent<RectTransform>();
    return go->addComponent<Canvas>();
}

// An element anchored at its parent's bottom left corner, pivot bottom left.
inline GameObject* makeElement(Runtime& rt, Transform* parent, const std::string& name, Vec2 at,
                               Vec2 size) {
    GameObject* go = rt.createObject(name, parent);
    auto* rt2 = go->addComponent<RectTransform>();
    rt2->anchorMin = rt2->anchorMax = rt2->pivot = {0, 0};
    rt2->anchoredPosition = at;
    rt2->sizeDelta = size;
    return go;
}

// An element with an image that catches touches.
inline GameObject* makeImage(Runtime& rt, Transform* parent, const std::string& name, Vec2 at,
                             Vec2 size) {
    GameObject* go = makeElement(rt, parent, name, at, size);
    go->addComponent<Image>();
    return go;
}

}  // namespace qv::test
