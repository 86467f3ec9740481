#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/mat4.h"
#include "engine/math/rect.h"
#include "engine/math/vec.h"
#include "engine/render/mesh_renderer.h"
#include "engine/services/texture.h"
#include "engine/ui/image.h"

namespace app {

// What one frame shows, collected from the scene and handed to the renderer. Keeping the
// renderer on these plain records lets it run on demo data and on the live scene alike.

using qv::MeshKind;

struct MeshDraw {
    MeshKind kind = MeshKind::Box;
    qv::Mat4 model;
    qv::Color color = qv::Color::white();
    float glow = 0;  // 0..1: unlit share (flashes, coins, power effects)
};

struct LineDraw {
    std::vector<qv::Vec3> points;
    float startWidth = 0.05f, endWidth = 0.05f;
    qv::Color startColor = qv::Color::white(), endColor = qv::Color::white();
};

// A camera-facing soft dot: sparks, dust, flashes.
struct Billboard {
    qv::Vec3 position;
    float size = 0.2f;
    qv::Color color = qv::Color::white();
    bool additive = true;
};

// A dark disc on the ground under a unit.
struct BlobShadow {
    qv::Vec3 position;
    float radius = 0.5f;
    float strength = 0.5f;
};

struct SceneView {
    enum class Clear { Sky, Color, Depth };
    Clear clear = Clear::Sky;
    qv::Color background{0.19f, 0.3f, 0.47f, 1};
    qv::Vec3 cameraPosition{0, 2, -8};
    qv::Quat cameraRotation;
    float fieldOfView = 50;
    float nearClip = 0.1f, farClip = 200;
    bool orthographic = false;
    float orthographicSize = 5;
    qv::Rect viewport{0, 0, 1, 1};  // normalised, bottom-left origin
    qv::Color skyTop{0.22f, 0.36f, 0.62f, 1}, skyHorizon{0.93f, 0.69f, 0.5f, 1};
    qv::Color groundColor{0.23f, 0.2f, 0.18f, 1};
    qv::Vec3 lightDirection{-0.4f, -0.8f, 0.45f};  // where the light travels
    qv::Color lightColor{1, 0.95f, 0.86f, 1};
    float lightIntensity = 1;
    qv::Color ambient{0.42f, 0.45f, 0.55f, 1};
    float fogDensity = 0.012f;
};

struct Frame3D {
    SceneView view;
    std::vector<MeshDraw> meshes;
    std::vector<LineDraw> lines;
    std::vector<Billboard> billboards;
    std::vector<BlobShadow> shadows;
};

enum class TextAlign { Left, Center, Right };

// Screen rectangles are in pixels with the origin at the top left.
struct UiImage {
    qv::Rect rect;
    qv::Color color = qv::Color::white();
    std::string sprite;   // "" is a plain rectangle; other names are drawn by code
    bool filled = false;  // partly drawn, as the fill method and amount say
    qv::FillMethod fill = qv::FillMethod::Horizontal;
    float fillAmount = 1;
    int fillOrigin = 0;  // as qv::Image's
    bool clockwise = true;
    bool preserveAspect = false;
    std::shared_ptr<const qv::Texture> picture;  // drawn instead of the sprite when set
};

struct UiText {
    qv::Rect rect;
    std::string text;  // UTF-8
    float size = 24;   // pixels
    qv::Color color = qv::Color::white();
    TextAlign align = TextAlign::Left;
    int vertical = 1;                    // 0 top, 1 middle, 2 bottom
    int bestFitMin = 0, bestFitMax = 0;  // both above 0: the largest size that fits
    bool bold = true;
    bool outline = true;
};

struct UiItem {
    enum class Kind { Image, Text } kind = Kind::Image;
    UiImage image;
    UiText text;
};

struct FrameUi {
    std::vector<UiItem> items;
    void add(UiImage i) { items.push_back({UiItem::Kind::Image, std::move(i), {}}); }
    void add(UiText t) { items.push_back({UiItem::Kind::Text, {}, std::move(t)}); }
};

struct Frame {
    std::vector<Frame3D> scenes;  // one per enabled camera, in depth order
    FrameUi ui;
};

}  // namespace app
