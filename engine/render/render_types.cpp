/*
 * Registers the render module's enums, records and components with the type registry under the
 * names given here, and materials as an asset kind. Core types go in before any of them, and later
 * calls return early.
 */
#include "engine/render/render_types.h"

#include "engine/content/assets.h"
#include "engine/core/core_types.h"
#include "engine/core/register.h"
#include "engine/render/camera.h"
#include "engine/render/figure.h"
#include "engine/render/figure_bone.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_effect.h"
#include "engine/render/skybox.h"
#include "engine/render/text_mesh.h"

namespace qv {

void registerRenderTypes() {
    auto& reg = types();
    // Camera stands for the whole set: once it is registered, nothing below runs again.
    if (reg.of<Camera>()) return;
    registerCoreTypes();
    reg.addEnum<CameraClearFlags>("CameraClearFlags",
                                  {{"Skybox", 0}, {"SolidColor", 1}, {"Depth", 2}, {"Nothing", 3}});
    // The numbers repeat the enum's declaration order, Box 0 to Quad 5. Inserting an enumerator in
    // the middle shifts the later ones and needs the same change here.
    reg.addEnum<MeshKind>(
        "MeshKind",
        {{"Box", 0}, {"Sphere", 1}, {"Capsule", 2}, {"Cylinder", 3}, {"Plane", 4}, {"Quad", 5}});
    reg.addEnum<ParticleKind>("ParticleKind",
                              {{"Sparks", 0}, {"Dust", 1}, {"Flash", 2}, {"Smoke", 3}});
    reg.addRecord<ViewportRect>("ViewportRect");
    reg.addRecord<MaterialFloat>("MaterialFloat");
    reg.addRecord<MaterialColor>("MaterialColor");
    // Material holds lists of the two records registered just above.
    reg.addRecord<Material>("Material");
    reg.addComponent<Camera>("Camera");
    reg.addComponent<MeshRenderer>("MeshRenderer");
    reg.addComponent<Figure>("Figure");
    reg.addComponent<FigureBone>("FigureBone");
    reg.addComponent<LineRenderer>("LineRenderer");
    reg.addComponent<Light>("Light");
    reg.addComponent<ParticleEffect>("ParticleEffect");
    reg.addComponent<TextMesh>("TextMesh");
    reg.addComponent<Skybox>("Skybox");
    Assets::registerKind<Material>(AssetKind::Material, "materials");
}

}  // namespace qv
