/*
 * Runs a looping carousel of maps, with one in the centre and a neighbour on each side. count is
 * the chosen map; LevelsPosition derives the other slots from it, and fixedUpdate eases the three
 * visible maps towards their places. Swipes and the two step methods change count and then call
 * LevelsPosition, which must follow each change. The banner is hidden while the component is
 * enabled.
 */
#include "game/menus/pvpMode.h"

#include "engine/core/runtime.h"
#include "engine/math/mathf.h"
#include "engine/ui/button.h"
#include "engine/ui/input.h"
#include "engine/ui/rect_transform.h"
#include "game/ads/BannerManager.h"
#include "game/level/show_values.h"
#include "game/model/game_data.h"

namespace game {

namespace {

// The share of the remaining distance covered in each fixed step: a map 100 units away is 90 away
// after one step and 81 after two.
constexpr float kSlide = 0.1f;

// Moves go towards place by the fraction t, in position and scale; t = 1 lands on it exactly. The
// position needs a RectTransform on both objects, while the scale is changed either way.
void placeAt(qv::GameObject& go, const qv::GameObject& place, float t) {
    auto* rect = go.getComponent<qv::RectTransform>();
    auto* target = place.getComponent<qv::RectTransform>();
    if (rect && target) {
        const qv::Vec2 from = rect->localPosition();
        rect->setLocalPosition(from + (target->localPosition() - from) * t);
    }
    qv::Transform& tr = *go.transform();
    tr.setLocalScale(qv::Vec3::lerp(tr.localScale(), place.transform()->localScale(), t));
}

void setInteractable(qv::GameObject* go, bool on) {
    if (!go) return;
    if (auto* button = go->getComponent<qv::Button>()) button->interactable = on;
}

}  // namespace

// Gives null for an index outside the list as well as for an unset entry, so callers need just one
// test.
qv::GameObject* pvpMode::map(int index) const {
    if (index < 0 || index >= static_cast<int>(maps.size())) return nullptr;
    return maps[static_cast<size_t>(index)].get();
}

void pvpMode::onEnable() {
    BannerManager::instance().Hide_Banner();
    const int n = static_cast<int>(maps.size());
    // A stored count beyond the maps centres the last one.
    count = n > 0 ? qv::mathf::clamp(game_data::Instance().get_level_no() - 1, 0, n - 1) : 0;
    map_no.assign(maps.size(), 0);
    // Forgets earlier presses, so that releasing the press that opened this panel is not taken for
    // a swipe.
    pressSeen_ = false;
    for (auto& m : maps)
        setInteractable(m.get(), false);
    LevelsPosition();
}

void pvpMode::onDisable() {
    BannerManager::instance().Show_Banner();
}

void pvpMode::LevelsPosition() {
    const int n = static_cast<int>(maps.size());
    if (n == 0) return;
    // With five maps and count 0, right is 1, hopeRight 2, left 4 and hopeLeft 3. Five is the
    // smallest number of maps for which all five slots differ.
    center = count;
    right = (count + 1) % n;
    hopeRight = (right + 1) % n;
    left = count - 1 < 0 ? n - 1 : count - 1;
    hopeLeft = left - 1 < 0 ? n - 1 : left - 1;
    // Everything is hidden and locked first, so a map that has just left the visible three needs
    // no separate handling.
    for (auto& m : maps) {
        if (m) m->setActive(false);
        setInteractable(m.get(), false);
    }
    // The two outer maps stay hidden but are put at the edges at once. When the next step makes
    // one of them visible, it slides in from there.
    if (qv::GameObject* m = map(hopeLeft); m && hopeLeftImage) placeAt(*m, *hopeLeftImage, 1);
    if (qv::GameObject* m = map(hopeRight); m && hopeRightImage) placeAt(*m, *hopeRightImage, 1);
    for (int shown : {left, center, right})
        if (qv::GameObject* m = map(shown)) m->setActive(true);
    // Only the centre map can be pressed; the neighbours are just for show.
    setInteractable(map(center), true);
}

// Runs at the fixed rate, so the slide speed does not depend on the frame rate. Unset maps or
// places are skipped.
void pvpMode::fixedUpdate() {
    const std::pair<int, const qv::Ref<qv::GameObject>*> places[] = {
        {left, &leftImage}, {center, &centerImage}, {right, &rightImage}};
    for (const auto& [index, place] : places)
        if (qv::GameObject* m = map(index); m && *place) placeAt(*m, **place, kSlide);
}

void pvpMode::NextMap() {
    const int n = static_cast<int>(maps.size());
    if (n == 0) return;
    count = (count + 1) % n;
    LevelsPosition();
}

void pvpMode::PreMap() {
    const int n = static_cast<int>(maps.size());
    if (n == 0) return;
    // Wraps by a test because % keeps the sign in C++: -1 % 5 is -1, not 4.
    count = count - 1 < 0 ? n - 1 : count - 1;
    LevelsPosition();
}

void pvpMode::show_total_coins() {
    show_values::show_all(runtime());
}

// Mouse and touch feed the same pair of positions, and a swipe is judged once, on release. A
// release counts only if its press was seen since the component was enabled.
void pvpMode::update() {
    const qv::Input& input = qv::Input::of(runtime());
    if (input.getMouseButtonDown(0)) {
        firstPressPos = input.mousePosition();
        pressSeen_ = true;
    }
    if (input.getMouseButtonUp(0) && pressSeen_) {
        secondPressPos = input.mousePosition();
        swiped();
    }
    if (input.touchCount() > 0) {
        const qv::Touch& touch = input.getTouch(0);
        if (touch.phase == qv::TouchPhase::Began) {
            firstPressPos = touch.position;
            pressSeen_ = true;
        }
        if (touch.phase == qv::TouchPhase::Ended && pressSeen_) {
            secondPressPos = touch.position;
            swiped();
        }
    }
}

// The direction alone decides, with no minimum length, so a very short drag also turns the
// carousel. Left or positive y goes to the next map, right or negative y to the previous one.
void pvpMode::swiped() {
    currentSwipe = (secondPressPos - firstPressPos).normalized();
    if (currentSwipe == qv::Vec2{}) return;
    const float x = currentSwipe.x;
    const float y = currentSwipe.y;
    // On a unit vector, 0.5 is the sine of 30 degrees, so a swipe must lie within 30 degrees of an
    // axis. A drag of (-80, 30) becomes about (-0.94, 0.35), which is level and leftward: next
    // map. A diagonal of (0.7, 0.7) fits neither test and does nothing.
    const bool level = y > -0.5f && y < 0.5f;
    const bool upright = x > -0.5f && x < 0.5f;
    if (y > 0 && upright)
        NextMap();
    else if (y < 0 && upright)
        PreMap();
    else if (x < 0 && level)
        NextMap();
    else if (x > 0 && level)
        PreMap();
}

void pvpMode::describe(qv::TypeBuilder<pvpMode>& t) {
    t.base<qv::Behaviour>();
    t.field("maps", &pvpMode::maps)
        .field("count", &pvpMode::count)
        .field("left", &pvpMode::left)
        .field("center", &pvpMode::center)
        .field("right", &pvpMode::right)
        .field("hopeLeft", &pvpMode::hopeLeft)
        .field("hopeRight", &pvpMode::hopeRight)
        .field("leftImage", &pvpMode::leftImage)
        .field("centerImage", &pvpMode::centerImage)
        .field("rightImage", &pvpMode::rightImage)
        .field("hopeLeftImage", &pvpMode::hopeLeftImage)
        .field("hopeRightImage", &pvpMode::hopeRightImage)
        .field("map_no", &pvpMode::map_no)
        .field("firstPressPos", &pvpMode::firstPressPos)
        .field("secondPressPos", &pvpMode::secondPressPos)
        .field("currentSwipe", &pvpMode::currentSwipe)
        .method("NextMap", &pvpMode::NextMap)
        .method("PreMap", &pvpMode::PreMap)
        .method("LevelsPosition", &pvpMode::LevelsPosition)
        .method("show_total_coins", &pvpMode::show_total_coins);
}

}  // namespace game
