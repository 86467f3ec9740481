#include "engine/ui/ui_draw_list.h"

#include <algorithm>
#include <utility>

#include "engine/core/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace qv {

namespace {

Color multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Selectables' tints by target graphic; of two on one graphic the later one counts.
using Tints = std::vector<std::pair<const Graphic*, Color>>;

const Color* tintOf(const Tints& tints, const Graphic* g) {
    for (auto it = tints.rbegin(); it != tints.rend(); ++it)
        if (it->first == g) return &it->second;
    return nullptr;
}

// What the walk carries from an object down to its children.
struct Branch {
    UiPlacement placement;
    float alpha = 1;
    bool blocks = true;
};

// The object's own step of the walk: false when it and its subtree are left out, else its
// placement and the canvas groups' effect in `here`.
bool enter(const GameObject& go, Canvas* canvas, const Branch& parent, Branch& here) {
    // The walk starts at an active canvas and enters only active objects, so being active
    // here is enough for the whole path.
    if (!go.activeSelf() || go.isTemplate()) return false;
    // One pass over the components finds what this object contributes.
    Canvas* ownCanvas = nullptr;
    RectTransform* rect = nullptr;
    here = parent;
    for (auto& c : go.components()) {
        if (!ownCanvas) ownCanvas = componentCast<Canvas>(c.get());
        if (!rect) rect = componentCast<RectTransform>(c.get());
        if (auto* group = componentCast<CanvasGroup>(c.get()); group && group->enabled()) {
            here.alpha *= group->alpha;
            here.blocks = here.blocks && group->blocksRaycasts;
        }
    }
    if (ownCanvas && ownCanvas != canvas && !ownCanvas->enabled()) return false;
    if (ownCanvas == canvas) {
        here.placement = canvas->placement();
    } else if (rect) {
        here.placement = rect->placeIn(parent.placement);
    }
    return true;
}

struct Walk {
    const Tints& tints;
    Canvas* canvas;
    std::vector<UiDrawItem>& out;

    void visit(const GameObject& go, const Branch& parent) {
        Branch here;
        if (!enter(go, canvas, parent, here)) return;
        for (auto& c : go.components()) {
            auto* g = componentCast<Graphic>(c.get());
            if (!g || !g->isEnabled()) continue;
            Color color = g->color;
            if (const Color* tint = tintOf(tints, g)) color = multiply(color, *tint);
            color.a *= here.alpha;
            out.push_back({g, canvas, here.placement.screenRect(), color, here.blocks});
        }
        for (auto* child : go.transform()->children())
            visit(*child->gameObject(), here);
    }
};

// The draw list's order walked backwards, so the first graphic that takes the point is the
// topmost one and the rest of the UI is never placed.
struct HitWalk {
    Canvas* canvas;
    Vec2 point;

    Graphic* visit(const GameObject& go, const Branch& parent) {
        Branch here;
        if (!enter(go, canvas, parent, here)) return nullptr;
        const auto& children = go.transform()->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if (Graphic* hit = visit(*(*it)->gameObject(), here)) return hit;
        if (!here.blocks) return nullptr;
        const auto& components = go.components();
        for (auto it = components.rbegin(); it != components.rend(); ++it) {
            auto* g = componentCast<Graphic>(it->get());
            if (g && g->isEnabled() && g->raycastTarget &&
                here.placement.screenRect().contains(point))
                return g;
        }
        return nullptr;
    }
};

// The active, enabled root canvases in drawing order, each with what the canvas groups above
// its object do to it.
std::vector<std::pair<Canvas*, Branch>> rootCanvases(const Runtime& rt) {
    std::vector<std::pair<Canvas*, Branch>> roots;
    for (auto* c : rt.findObjectsOfType<Canvas>())
        if (c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back({c, {}});
    // Camera-space canvases are drawn with the scene, so overlays come after all of them.
    std::stable_sort(roots.begin(), roots.end(), [](const auto& a, const auto& b) {
        bool overlayA = !a.first->eventCamera(), overlayB = !b.first->eventCamera();
        if (overlayA != overlayB) return overlayB;
        return a.first->sortingOrder < b.first->sortingOrder;
    });
    for (auto& [canvas, branch] : roots) {
        branch.placement = canvas->placement();
        for (Transform* p = canvas->transform()->parent(); p; p = p->parent())
            for (auto* group : p->gameObject()->getComponents<CanvasGroup>())
                if (group->enabled()) {
                    branch.alpha *= group->alpha;
                    branch.blocks = branch.blocks && group->blocksRaycasts;
                }
    }
    return roots;
}

}  // namespace

std::vector<UiDrawItem> uiDrawList(const Runtime& rt) {
    const auto roots = rootCanvases(rt);
    Tints tints;
    for (auto* s : rt.findObjectsOfType<Selectable>())
        if (s->transition == Transition::ColorTint && s->targetGraphic && s->isActiveAndEnabled())
            tints.emplace_back(s->targetGraphic.get(), s->tintColor());

    std::vector<UiDrawItem> out;
    out.reserve(64);
    for (const auto& [canvas, branch] : roots)
        Walk{tints, canvas, out}.visit(*canvas->gameObject(), branch);
    return out;
}

Graphic* uiHitTest(const Runtime& rt, Vec2 screenPoint) {
    const auto roots = rootCanvases(rt);
    for (auto it = roots.rbegin(); it != roots.rend(); ++it)
        if (Graphic* hit =
                HitWalk{it->first, screenPoint}.visit(*it->first->gameObject(), it->second))
            return hit;
    return nullptr;
}

}  // namespace qv
