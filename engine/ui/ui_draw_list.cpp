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

struct Walk {
    const Tints& tints;
    Canvas* canvas;
    std::vector<UiDrawItem>& out;

    void visit(const GameObject& go, const UiPlacement& parent, float alpha, bool blocks) {
        // The walk starts at an active canvas and enters only active objects, so being active
        // here is enough for the whole path.
        if (!go.activeSelf() || go.isTemplate()) return;
        // One pass over the components finds what this object contributes.
        Canvas* ownCanvas = nullptr;
        RectTransform* rect = nullptr;
        for (auto& c : go.components()) {
            if (!ownCanvas) ownCanvas = componentCast<Canvas>(c.get());
            if (!rect) rect = componentCast<RectTransform>(c.get());
            if (auto* group = componentCast<CanvasGroup>(c.get()); group && group->enabled()) {
                alpha *= group->alpha;
                blocks = blocks && group->blocksRaycasts;
            }
        }
        if (ownCanvas && ownCanvas != canvas && !ownCanvas->enabled()) return;
        UiPlacement here = parent;
        if (ownCanvas == canvas) {
            here = canvas->placement();
        } else if (rect) {
            here = rect->placeIn(parent);
        }
        for (auto& c : go.components()) {
            auto* g = componentCast<Graphic>(c.get());
            if (!g || !g->isEnabled()) continue;
            Color color = g->color;
            if (const Color* tint = tintOf(tints, g)) color = multiply(color, *tint);
            color.a *= alpha;
            out.push_back({g, canvas, here.screenRect(), color, blocks});
        }
        for (auto* child : go.transform()->children())
            visit(*child->gameObject(), here, alpha, blocks);
    }
};

}  // namespace

std::vector<UiDrawItem> uiDrawList(const Runtime& rt) {
    std::vector<Canvas*> roots;
    for (auto* c : rt.findObjectsOfType<Canvas>())
        if (c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c);
    // Camera-space canvases are drawn with the scene, so overlays come after all of them.
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        bool overlayA = !a->eventCamera(), overlayB = !b->eventCamera();
        if (overlayA != overlayB) return overlayB;
        return a->sortingOrder < b->sortingOrder;
    });

    Tints tints;
    for (auto* s : rt.findObjectsOfType<Selectable>())
        if (s->transition == Transition::ColorTint && s->targetGraphic && s->isActiveAndEnabled())
            tints.emplace_back(s->targetGraphic.get(), s->tintColor());

    std::vector<UiDrawItem> out;
    out.reserve(64);
    for (auto* canvas : roots) {
        // Canvas groups above the canvas object count too.
        float alpha = 1;
        bool blocks = true;
        for (Transform* p = canvas->transform()->parent(); p; p = p->parent())
            for (auto* group : p->gameObject()->getComponents<CanvasGroup>())
                if (group->enabled()) {
                    alpha *= group->alpha;
                    blocks = blocks && group->blocksRaycasts;
                }
        Walk{tints, canvas, out}.visit(*canvas->gameObject(), canvas->placement(), alpha, blocks);
    }
    return out;
}

}  // namespace qv
