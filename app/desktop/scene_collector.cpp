/*
 * Reads the live objects of the runtime and flattens them into one Frame of plain draw data.
 * collectFrame gathers the world once through worldParts, copies it into a scene for each active
 * camera with the view from viewOf, and then appends the interface layer by layer; a later layer
 * covers the earlier ones. Engine rectangles count y from the bottom and the interface from the
 * top left, so the helpers turn y over with `height`.
 */
#include "app/desktop/scene_collector.h"

#include <algorithm>
#include <cmath>

#include "app/desktop/figure_builder.h"
#include "app/desktop/particle_simulation.h"
#include "engine/content/assets.h"
#include "engine/core/runtime.h"
#include "engine/math/mathf.h"
#include "engine/render/camera.h"
#include "engine/render/figure.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_system.h"
#include "engine/render/skybox.h"
#include "engine/render/text_mesh.h"
#include "engine/services/ad_mediation.h"
#include "engine/services/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_draw_list.h"

namespace app {
namespace {

using qv::Color;
using qv::Mat4;
using qv::Vec3;

const qv::Material* materialOf(qv::Runtime& rt, const qv::MaterialRef& ref) {
    if (ref.empty()) return nullptr;
    return qv::Assets::of(rt).get<qv::Material>(qv::AssetKind::Material, ref.name);
}

// The unit primitives' extents, which a mesh renderer's size is measured against.
Vec3 baseSize(MeshKind kind) {
    // The plane is flat, yet its y is 1 so that worldParts can divide by it. A capsule of size (1,
    // 3, 1) gets the scale (1, 1.5, 1).
    switch (kind) {
        case MeshKind::Capsule:
        case MeshKind::Cylinder:
            return {1, 2, 1};
        case MeshKind::Plane:
            return {10, 1, 10};
        default:
            return {1, 1, 1};
    }
}

// meshBounds has entries for the mesh renderers only, while meshes also receives the figures'
// parts, so the two lists are not parallel and no figure counts as ground.
struct SceneParts {
    std::vector<MeshDraw> meshes;
    std::vector<qv::Bounds> meshBounds;
    std::vector<BlobShadow> shadows;
    std::vector<LineDraw> lines;
    std::vector<Billboard> billboards;
};

// The top of the highest wide surface under a point: where a shadow falls.
float groundUnder(const SceneParts& parts, Vec3 p) {
    float best = -1e9f;
    for (const qv::Bounds& b : parts.meshBounds) {
        Vec3 lo = b.min(), hi = b.max();
        // More than 2 wide and more than 1 deep: smaller props are ignored, so a shadow does not
        // jump onto them.
        bool wide = hi.x - lo.x > 2 && hi.z - lo.z > 1;
        if (!wide || p.x < lo.x || p.x > hi.x || p.z < lo.z || p.z > hi.z) continue;
        // The 0.05 lets feet sink a little: at p.y = 0 a top at 0.03 still counts, one at 0.1 does
        // not.
        if (hi.y <= p.y + 0.05f && hi.y > best) best = hi.y;
    }
    return best > -1e8f ? best : 0;
}

SceneParts worldParts(qv::Runtime& rt, ParticleSeeds& seeds) {
    SceneParts parts;
    for (auto* m : rt.findObjectsOfType<qv::MeshRenderer>()) {
        if (!m->isActiveAndEnabled()) continue;
        const qv::Material* mat = materialOf(rt, m->material);
        Vec3 base = baseSize(m->mesh);
        Vec3 s{m->size.x / base.x, m->size.y / base.y, m->size.z / base.z};
        // Read from right to left: the unit shape is scaled, then moved by center, then placed by
        // the object's transform, so center is not multiplied by s.
        Mat4 model = m->transform()->localToWorld() * Mat4::translation(m->center) * Mat4::scale(s);
        float glow = mat ? qv::mathf::clamp01(mat->getFloat("emission")) : 0;
        parts.meshes.push_back({m->mesh, model, m->effectiveColor(mat), glow});
        parts.meshBounds.push_back(m->bounds());
    }
    for (auto* f : rt.findObjectsOfType<qv::Figure>()) {
        if (!f->isActiveAndEnabled()) continue;
        Mat4 root = f->transform()->localToWorld();
        buildFigure(*f, f->pose(), root, parts.meshes);
    }
    // This must follow the loop over mesh renderers, whose bounds groundUnder reads.
    for (auto* f : rt.findObjectsOfType<qv::Figure>()) {
        if (!f->isActiveAndEnabled()) continue;
        Vec3 p = f->transform()->position();
        float ground = groundUnder(parts, p);
        float lift = std::max(0.0f, p.y - ground);
        // 1.5 above the ground gives a fade of 0.5, a size factor of 0.85 and a strength of 0.275;
        // from 2.4 up the fade stays at 0.2, so a high jump keeps a faint shadow.
        float fade = std::clamp(1 - lift / 3, 0.2f, 1.0f);
        parts.shadows.push_back(
            {{p.x, ground, p.z}, 0.5f * f->build * (0.7f + 0.3f * fade), 0.55f * fade});
    }
    for (auto* l : rt.findObjectsOfType<qv::LineRenderer>()) {
        if (!l->isActiveAndEnabled() || l->positionCount() < 2) continue;
        Color c = l->effectiveColor(materialOf(rt, l->material));
        parts.lines.push_back({l->worldPositions(), l->width, l->width, c, c});
    }
    for (auto* e : rt.findObjectsOfType<qv::ParticleEffect>())
        addParticles(*e, seeds.of(*e), parts.billboards);
    return parts;
}

SceneView viewOf(qv::Runtime& rt, const qv::Camera& cam) {
    SceneView v;
    v.cameraPosition = cam.transform()->position();
    v.cameraRotation = cam.transform()->rotation();
    v.fieldOfView = cam.shownFieldOfView();
    v.nearClip = cam.nearClipPlane;
    v.farClip = cam.farClipPlane;
    v.orthographic = cam.orthographic;
    v.orthographicSize = cam.shownOrthographicSize();
    v.viewport = {cam.rect.x, cam.rect.y, cam.rect.width, cam.rect.height};
    v.background = cam.backgroundColor;
    auto* own = cam.getComponent<qv::Skybox>();
    // The camera's own skybox counts only when it is enabled and names a material; otherwise the
    // global setting is used.
    bool ownSky = own && own->isActiveAndEnabled() && !own->material.empty();
    const qv::Material* sky = materialOf(rt, ownSky ? own->material : qv::RenderSettings::skybox());
    switch (cam.clearFlags) {
        case qv::CameraClearFlags::Skybox:
            v.clear = sky ? SceneView::Clear::Sky : SceneView::Clear::Color;
            break;
        case qv::CameraClearFlags::SolidColor:
            v.clear = SceneView::Clear::Color;
            break;
        default:
            v.clear = SceneView::Clear::Depth;
            break;
    }
    if (sky) {
        v.skyTop = sky->getColor("top", v.skyTop);
        v.skyHorizon = sky->getColor("bottom", v.skyHorizon);
        v.groundColor = sky->getColor("ground", v.groundColor);
        v.fogDensity = sky->getFloat("fog", v.fogDensity);
    } else {
        v.skyHorizon = cam.backgroundColor;
    }
    // Only the first active light found is used; with none the view keeps its default light.
    for (auto* light : rt.findObjectsOfType<qv::Light>()) {
        if (!light->isActiveAndEnabled()) continue;
        v.lightDirection = light->direction();
        v.lightColor = light->color;
        v.lightIntensity = light->intensity;
        break;
    }
    // Ambient light follows the sky: a lit sky fills the shadows with its colour.
    v.ambient = Color::lerp(v.skyTop, v.skyHorizon, 0.5f);
    // Keeps each channel between 0.25 and 0.6 (blue 0.28 to 0.63) for sky colours from 0 to 1, so
    // shadows keep some light under a black sky: 0.6 in red gives 0.46.
    v.ambient = {0.25f + 0.35f * v.ambient.r, 0.25f + 0.35f * v.ambient.g,
                 0.28f + 0.35f * v.ambient.b, 1};
    return v;
}

// Texts standing in the world (floating numbers), seen through the main camera: each is drawn
// as a screen text centred where its object projects, as tall as its line is at that distance.
// They go under the widgets, as the world does.
void addWorldTexts(qv::Runtime& rt, int width, int height, FrameUi& ui) {
    const qv::Camera* cam = qv::Camera::main();
    if (!cam) return;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float viewH = h * qv::mathf::clamp01(cam->rect.height);
    for (auto* mesh : rt.findObjectsOfType<qv::TextMesh>()) {
        if (!mesh->isActiveAndEnabled() || mesh->text.empty() || mesh->color.a <= 0) continue;
        const Vec3 v = cam->worldToViewportPoint(mesh->transform()->position());
        // Also keeps the size computed below from dividing by a depth at or behind the camera; an
        // orthographic view does not divide by depth.
        if (!cam->orthographic && v.z < cam->nearClipPlane) continue;  // behind the camera
        const float halfWorld =
            cam->orthographic ? cam->shownOrthographicSize()
                              : std::tan(cam->shownFieldOfView() * qv::mathf::Deg2Rad * 0.5f) * v.z;
        // halfWorld is half the height seen at that depth. At 60 degrees and depth 10 it is 5.77,
        // so a characterSize of 0.5 in a 720 pixel view gives 0.5 * 720 / 11.55 = 31 pixels.
        const float size = mesh->characterSize * viewH / (2 * halfWorld);
        if (size < 4) continue;  // too far away to read
        const float sx = (cam->rect.x + v.x * cam->rect.width) * w;
        const float sy = h - (cam->rect.y + v.y * cam->rect.height) * h;
        UiText t;
        t.text = mesh->text;
        t.size = size;
        t.rect = {sx - size * 2, sy - size * 0.75f, size * 4, size * 1.5f};
        t.color = mesh->color;
        t.align = TextAlign::Center;
        ui.add(t);
    }
}

// Widgets, from the engine's back-to-front list; rectangles turn to top-left pixels.
void addWidgets(const qv::Runtime& rt, int height, FrameUi& ui) {
    for (const qv::UiDrawItem& item : qv::uiDrawList(rt)) {
        qv::Rect r = item.screenRect;
        // In a window 720 high, a widget 100 high with its bottom at 20 gets the top 720 - 20 -
        // 100 = 600.
        r.y = static_cast<float>(height) - r.y - r.height;
        if (auto* img = qv::componentCast<qv::Image>(item.graphic)) {
            UiImage i;
            i.rect = r;
            i.color = item.color;
            i.sprite = img->sprite.name;
            i.filled = img->type == qv::ImageType::Filled;
            i.fill = img->fillMethod;
            i.fillAmount = img->fillAmount();
            i.fillOrigin = img->fillOrigin;
            i.clockwise = img->fillClockwise;
            i.preserveAspect = img->preserveAspect;
            i.picture = img->texture;
            ui.add(i);
        } else if (auto* text = qv::componentCast<qv::Text>(item.graphic)) {
            UiText t;
            t.rect = r;
            t.text = text->text;
            // fontSize does not include the widget's scale, so it is applied here; fabs keeps the
            // size positive when the widget is flipped.
            float scale = 1;
            if (auto* rect = text->getComponent<qv::RectTransform>())
                scale = std::fabs(rect->placement().scale.y);
            t.size = static_cast<float>(text->fontSize) * scale;
            t.color = item.color;
            int a = static_cast<int>(text->alignment);
            // Alignments count along a row of three before going down: 5 gives 5 % 3 = 2 across
            // and 5 / 3 = 1 down. The cast needs TextAlign to keep the order of the columns.
            t.align = static_cast<TextAlign>(a % 3);
            t.vertical = a / 3;
            if (text->bestFit) {
                // The cast cuts fractions, so small scales could give 0; the minimum is held at 1
                // and the maximum at no less than the minimum.
                t.bestFitMin = std::max(1, static_cast<int>(text->bestFitMinSize * scale));
                t.bestFitMax =
                    std::max(t.bestFitMin, static_cast<int>(text->bestFitMaxSize * scale));
            }
            ui.add(t);
        }
    }
}

// A ring around the selected button, so keys that step through buttons show where they are.
// A button selected by a click is not ringed: it may stay under the panel the click opened.
void addFocusRing(int height, const qv::GameObject* chosen, FrameUi& ui) {
    qv::EventSystem* events = qv::EventSystem::current();
    qv::GameObject* selected = events ? events->currentSelectedGameObject() : nullptr;
    if (!selected || selected != chosen) return;
    auto* button = selected ? selected->getComponent<qv::Button>() : nullptr;
    auto* rect = selected ? selected->getComponent<qv::RectTransform>() : nullptr;
    if (!button || !rect || !button->isActiveAndEnabled() || !button->isInteractable()) return;
    qv::Rect r = rect->screenRect();
    r.y = static_cast<float>(height) - r.y - r.height;
    const float w = 4, pad = 4;
    const qv::Color gold{1, 0.85f, 0.3f, 1};
    const float x0 = r.x - pad - w, y0 = r.y - pad - w;
    // A gap of 4 and a line of 4 on every side: a button of 100 x 40 gets a ring of 116 x 56
    // outside.
    const float fullW = r.width + 2 * (pad + w), fullH = r.height + 2 * (pad + w);
    for (const qv::Rect& side :
         {qv::Rect{x0, y0, fullW, w}, qv::Rect{x0, y0 + fullH - w, fullW, w},
          qv::Rect{x0, y0, w, fullH}, qv::Rect{x0 + fullW - w, y0, w, fullH}}) {
        UiImage line;
        line.rect = side;
        line.color = gold;
        ui.add(line);
    }
}

void addAdPlaceholders(qv::Runtime& rt, int width, int height, FrameUi& ui) {
    auto* ads = rt.system<qv::AdMediation>();
    if (!ads) return;
    float w = static_cast<float>(width), h = static_cast<float>(height);
    if (ads->isBannerOnScreen()) {
        // 8% of the height but at least 50 pixels, the floor applying to windows under 625 high.
        float bh = std::max(50.0f, h * 0.08f);
        ui.add(UiImage{{w * 0.2f, h - bh, w * 0.6f, bh}, {0.97f, 0.97f, 0.93f, 1}, ""});
        ui.add(UiText{{w * 0.2f, h - bh, w * 0.6f, bh},
                      std::string("Banner ad - ") + qv::advertiserName(*ads->bannerAdvertiser()),
                      bh * 0.4f,
                      {0.2f, 0.2f, 0.25f, 1},
                      TextAlign::Center,
                      1,
                      0,
                      0,
                      true,
                      false});
    }
    const auto& shown = ads->adOnScreen();
    if (!shown) return;
    // The cover is added after the banner and the widgets, so a full-screen ad hides them almost
    // wholly; its alpha of 0.96 lets a trace through.
    ui.add(UiImage{{0, 0, w, h}, {0.05f, 0.06f, 0.1f, 0.96f}, ""});
    ui.add(UiImage{{w * 0.15f, h * 0.2f, w * 0.7f, h * 0.6f}, {0.2f, 0.45f, 0.85f, 1}, "rounded"});
    std::string kind = shown->kind == qv::AdKind::Rewarded ? "Rewarded video" : "Advertisement";
    ui.add(UiText{{w * 0.15f, h * 0.3f, w * 0.7f, h * 0.15f},
                  kind,
                  h * 0.08f,
                  Color::white(),
                  TextAlign::Center});
    ui.add(UiText{{w * 0.15f, h * 0.5f, w * 0.7f, h * 0.1f},
                  std::string("by ") + qv::advertiserName(shown->advertiser),
                  h * 0.045f,
                  {0.9f, 0.95f, 1, 1},
                  TextAlign::Center});
    // The button is placed by adCloseRect, so code that tests clicks against the same function
    // agrees with the picture.
    qv::Rect close = adCloseRect(width, height);
    ui.add(UiImage{close, {0.1f, 0.1f, 0.12f, 0.9f}, "circle"});
    ui.add(UiImage{{close.x + close.width * 0.2f, close.y + close.height * 0.2f, close.width * 0.6f,
                    close.height * 0.6f},
                   Color::white(),
                   "close"});
}

// While the store cannot be written the player is told, once, in a strip along the top.
void addSavingNotice(qv::Runtime& rt, int width, int height, FrameUi& ui) {
    auto* prefs = rt.system<qv::Prefs>();
    if (!prefs || !prefs->savingFails()) return;
    float w = static_cast<float>(width), h = std::max(22.0f, static_cast<float>(height) * 0.032f);
    ui.add(UiImage{{0, 0, w, h}, {0.55f, 0.08f, 0.06f, 0.85f}, ""});
    ui.add(UiText{{0, 0, w, h},
                  "Progress is not being saved (the game keeps trying)",
                  h * 0.6f,
                  Color::white(),
                  TextAlign::Center});
}

}  // namespace

qv::Rect adCloseRect(int width, int height) {
    // 1280 x 720 gives a side of 64.8, with its left edge at 1195.76 and its top at 19.44, leaving
    // 0.3 of a side to both window edges.
    float side = std::max(48.0f, static_cast<float>(std::min(width, height)) * 0.09f);
    return {static_cast<float>(width) - side * 1.3f, side * 0.3f, side, side};
}

Frame collectFrame(qv::Runtime& rt, int width, int height, ParticleSeeds& seeds,
                   const qv::GameObject* chosen) {
    Frame frame;
    std::vector<qv::Camera*> cameras = qv::RenderSystem::of(rt).activeCameras();
    // Scenes are listed from the lowest camera depth up. The stable sort keeps cameras of equal
    // depth in the order activeCameras gave them, so which one comes later does not depend on the
    // sort.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](auto* a, auto* b) { return a->depth < b->depth; });
    // Without a camera there is no scene, but the interface is still collected.
    if (!cameras.empty()) {
        SceneParts parts = worldParts(rt, seeds);
        for (qv::Camera* cam : cameras) {
            Frame3D view;
            view.view = viewOf(rt, *cam);
            for (size_t i = 0; i < parts.meshes.size(); ++i)
                view.meshes.push_back(parts.meshes[i]);
            // Copied, not moved, because the next camera needs the same parts.
            view.shadows = parts.shadows;
            view.lines = parts.lines;
            view.billboards = parts.billboards;
            frame.scenes.push_back(std::move(view));
        }
    }

    addWorldTexts(rt, width, height, frame.ui);
    addWidgets(rt, height, frame.ui);
    addFocusRing(height, chosen, frame.ui);
    addAdPlaceholders(rt, width, height, frame.ui);
    // The saving notice comes last so that even a full-screen ad does not cover it.
    addSavingNotice(rt, width, height, frame.ui);
    return frame;
}

}  // namespace app
