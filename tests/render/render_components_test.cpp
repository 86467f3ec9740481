// Mesh bounds, line points, materials and colours, lights, particle effects, sky settings, and
// objects held on a figure's bones.
#include <gtest/gtest.h>

#include <utility>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/render/figure.h"
#include "engine/render/figure_bone.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_effect.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_types.h"
#include "tests/test_support.h"

using namespace qv;

namespace {

class RenderComponentsTest : public ::testing::Test {
  protected:
    // Registers the render types before a test adds its first component.
    void SetUp() override { registerRenderTypes(); }
    Runtime rt;
};

TEST_F(RenderComponentsTest, MeshBoundsFollowTransformAndKind) {
    struct Case {
        const char* label;
        MeshKind kind;
        Vec3 size, euler, scale, centerOffset;
        Vec3 expectedCenter, expectedExtents;
    } cases[] = {
        {"box", MeshKind::Box, {1, 2, 1}, {}, {1, 1, 1}, {}, {3, 1, 0}, {0.5f, 1, 0.5f}},
        {"scaled", MeshKind::Capsule, {1, 2, 1}, {}, {2, 2, 2}, {}, {3, 1, 0}, {1, 2, 1}},
        {"turned a quarter",
         MeshKind::Box,
         {4, 1, 2},
         {0, 90, 0},
         {1, 1, 1},
         {},
         {3, 1, 0},
         {1, 0.5f, 2}},
        {"turned an eighth",
         MeshKind::Box,
         {2, 2, 2},
         {0, 45, 0},
         {1, 1, 1},
         {},
         {3, 1, 0},
         {1.41421f, 1, 1.41421f}},
        {"plane is flat", MeshKind::Plane, {10, 5, 10}, {}, {1, 1, 1}, {}, {3, 1, 0}, {5, 0, 5}},
        {"quad is thin", MeshKind::Quad, {1, 1, 9}, {}, {1, 1, 1}, {}, {3, 1, 0}, {0.5f, 0.5f, 0}},
        {"centre shifted",
         MeshKind::Sphere,
         {1, 1, 1},
         {},
         {1, 1, 1},
         {0, 1, 0},
         {3, 2, 0},
         {0.5f, 0.5f, 0.5f}},
    };
    for (const auto& c : cases) {
        auto* go = rt.createObject(c.label);
        go->transform()->setPosition({3, 1, 0});
        go->transform()->setEulerAngles(c.euler);
        go->transform()->setLocalScale(c.scale);
        auto* r = go->addComponent<MeshRenderer>();
        // The kind matters for flat shapes: a plane ignores size.y and a quad ignores size.z, so
        // the 5 and the 9 in those cases must not show in the extents.
        r->mesh = c.kind;
        r->size = c.size;
        r->center = c.centerOffset;
        Bounds b = r->bounds();
        EXPECT_TRUE(qvtest::near(b.center, c.expectedCenter)) << c.label;
        EXPECT_TRUE(qvtest::near(b.extents, c.expectedExtents)) << c.label;
    }
}

TEST_F(RenderComponentsTest, LinePointsInLocalOrWorldSpace) {
    auto* go = rt.createObject("rope");
    go->transform()->setPosition({1, 0, 0});
    go->transform()->setEulerAngles({0, 90, 0});
    auto* line = go->addComponent<LineRenderer>();
    // Gives two points at zero; only the second is then set, so the line runs from {0, 0, 0} to
    // {0, 0, 4}.
    line->setPositionCount(2);
    line->setPosition(1, {0, 0, 4});
    line->width = 0.2f;
    // World space is the default: the points come back as stored, though the object is moved and
    // turned.
    EXPECT_EQ(line->worldPositions()[1], (Vec3{0, 0, 4}));
    line->useWorldSpace = false;
    // In local space a yaw of 90 turns +z into +x, so {0, 0, 4} becomes {4, 0, 0}, and the
    // position adds 1 to x.
    EXPECT_TRUE(qvtest::near(line->worldPositions()[1], {5, 0, 0})) << "along the object's forward";
    Bounds b = line->bounds();
    // The points span x from 1 to 5, and half the width, 0.1, is added on every side and axis.
    EXPECT_TRUE(qvtest::near(b.min(), {0.9f, -0.1f, -0.1f})) << "bounds min";
    EXPECT_TRUE(qvtest::near(b.max(), {5.1f, 0.1f, 0.1f})) << "bounds max";
}

TEST_F(RenderComponentsTest, LinePositionOutsideThePointsIsAnError) {
    auto* line = rt.createObject("rope")->addComponent<LineRenderer>();
    line->setPositionCount(2);
    // Capturing starts after the valid setup, so the count below covers just the two bad writes.
    qvtest::LogCapture log;
    // With two points, index 2 is the first one past the end. A bad write logs an error and
    // changes nothing; it does not grow the line.
    line->setPosition(2, {1, 1, 1});
    line->setPosition(-1, {1, 1, 1});
    const std::vector<std::string>& lines = log.lines;
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("LineRenderer on 'rope': position index 2 is outside 0..1"),
              std::string::npos);
    EXPECT_EQ(line->positions, (std::vector<Vec3>{{}, {}}));
    // A read outside the points gives the zero vector.
    EXPECT_EQ(line->getPosition(5), Vec3{});
}

TEST_F(RenderComponentsTest, MaterialValuesByName) {
    Material m;
    m.color = Color::red();
    m.floats = {{"metallic", 0.2f}};
    EXPECT_FLOAT_EQ(m.getFloat("metallic"), 0.2f);
    EXPECT_FLOAT_EQ(m.getFloat("_MatCapStrength", 1.0f), 1.0f);
    // Reading with a fallback does not add the value, so the name is still unknown here.
    EXPECT_FALSE(m.hasFloat("_MatCapStrength"));
    m.setFloat("_MatCapStrength", 1.7f);
    m.setFloat("metallic", 0.5f);
    EXPECT_FLOAT_EQ(m.getFloat("_MatCapStrength"), 1.7f);
    // One setFloat added an entry and the other replaced the existing "metallic", so there are two
    // and not three.
    EXPECT_EQ(m.floats.size(), 2u);
    m.setColor("top", Color::blue());
    EXPECT_EQ(m.getColor("top", Color::black()), Color::blue());
    EXPECT_EQ(m.getColor("bottom", Color::black()), Color::black());
}

TEST_F(RenderComponentsTest, RendererColourOverridesTheMaterial) {
    auto* r = rt.createObject("ring")->addComponent<MeshRenderer>();
    Material m;
    m.color = Color::green();
    // Until a colour is set on the renderer, the material's colour wins; without a material the
    // renderer's own colour, white by default, is used.
    EXPECT_EQ(r->effectiveColor(&m), Color::green());
    EXPECT_EQ(r->effectiveColor(nullptr), Color::white()) << "no material: the own colour";
    // Setting a colour also switches the override on, so the material's green no longer counts.
    r->setColor(Color::red());
    EXPECT_EQ(r->effectiveColor(&m), Color::red());
}

TEST_F(RenderComponentsTest, LightShinesAlongItsForwardAxis) {
    auto* go = rt.createObject("sun");
    // A positive pitch turns the forward axis from +z down towards -y.
    go->transform()->setEulerAngles({90, 0, 0});
    auto* light = go->addComponent<Light>();
    EXPECT_TRUE(qvtest::near(light->direction(), {0, -1, 0})) << "pitched straight down";
}

TEST_F(RenderComponentsTest, ParticleEffectPlaysForItsDurationAndLifetime) {
    auto* go = rt.createObject("sparks");
    // The object is active, so the effect starts right here, before duration and lifetime are set.
    // The new values must still count for the round already playing.
    auto* fx = go->addComponent<ParticleEffect>();
    fx->duration = 0.5f;
    fx->lifetime = 0.25f;
    EXPECT_TRUE(fx->isPlaying()) << "plays on awake";
    // A tick is 1/60 s, so 30 ticks make 0.5 s: emission ends, but the last particles live for
    // another 0.25 s.
    rt.run(30);
    EXPECT_TRUE(fx->isPlaying());
    EXPECT_FALSE(fx->isEmitting()) << "0.5 s: emission over";
    // 46 ticks in all are 0.767 s, just past duration plus lifetime, 0.75 s.
    rt.run(16);
    EXPECT_FALSE(fx->isPlaying()) << "0.767 s: the last particles died";
    fx->play();
    // At time scale 0 the ticks still run but the effect's clock stands still, so 100 of them do
    // not use up the 0.5 s.
    rt.setTimeScale(0);
    rt.run(100);
    EXPECT_TRUE(fx->isEmitting()) << "held by time scale 0";
    rt.setTimeScale(1);
    fx->stop();
    EXPECT_FALSE(fx->isPlaying());
}

TEST_F(RenderComponentsTest, LoopingParticleEffectPlaysUntilStopped) {
    auto* go = rt.createObject("dust");
    // Made inactive before the component is added, so the effect does not start until
    // setActive(true), when loop and duration are already in place.
    go->setActive(false);
    auto* fx = go->addComponent<ParticleEffect>();
    fx->loop = true;
    fx->duration = 0.2f;
    EXPECT_FALSE(fx->isPlaying()) << "inactive: not yet awake";
    go->setActive(true);
    rt.run(100);
    EXPECT_TRUE(fx->isEmitting());
    // 100 ticks are 1.67 s, more than eight rounds of 0.2 s, so time() must wrap at the duration
    // instead of growing.
    EXPECT_LT(fx->time(), 0.2f);
    fx->stop();
    rt.run(5);
    EXPECT_FALSE(fx->isPlaying());
}

TEST_F(RenderComponentsTest, SkyIsClearedForEveryFreshRuntime) {
    RenderSettings::setSkybox({"SkyBoxWithCutscene"});
    EXPECT_EQ(RenderSettings::skybox().name, "SkyBoxWithCutscene");
    // The sky is shared state and not a member of rt, so constructing another runtime clears it.
    Runtime fresh;
    EXPECT_TRUE(RenderSettings::skybox().empty());
    rt.makeCurrent();
}

// A figure without an animator stands in its rest pose (arms hanging): the right hand's joint
// is 0.2 out and 0.93 up on a 1.8 m figure, and a figure half that tall has it at half the place.
TEST_F(RenderComponentsTest, AnObjectOnAFigureBoneIsKeptOnThatBone) {
    // Hung straight under the figure, and under an object in between that is moved and turned.
    const std::pair<float, bool> cases[] = {{1.8f, false}, {0.9f, false}, {1.8f, true}};
    // The hand is expected in the same world place with or without the object in between, so the
    // bone has to set the world pose and undo whatever the parent chain adds.
    for (auto [height, between] : cases) {
        SCOPED_TRACE(testing::Message()
                     << height << (between ? " under an object in between" : ""));
        GameObject* body = rt.createObject("Body");
        body->transform()->setPosition({5, 0, 1});
        body->transform()->setRotation(Quat::euler(0, 180, 0));
        body->addComponent<Figure>()->height = height;
        Transform* holder = body->transform();
        if (between) {
            holder = rt.createObject("Arm", holder)->transform();
            holder->setLocalPosition({0.4f, 0.3f, -0.2f});
            holder->setLocalRotation(Quat::euler(30, 70, 10));
        }
        GameObject* grip = rt.createObject("Grip", holder);
        // The bone name is left at its default, which the expected numbers below show to be the
        // right hand.
        auto* bone = grip->addComponent<FigureBone>();
        bone->offset = {0, -0.06f, 0};
        bone->rotation = {180, 0, 0};
        // The grip is moved onto the bone during a tick, not when the component is added or its
        // fields change.
        rt.tick();
        const float s = height / 1.8f;
        const Vec3 at = grip->transform()->position();
        // The body is turned by 180, so the hand's 0.2 goes to -x: 4.8 for the tall figure and 4.9
        // for the one half as tall.
        EXPECT_NEAR(at.x, 5 - 0.2f * s, 1e-4f) << "turned about, the right hand is on -x";
        // The offset scales with the figure, 0.87 up at 1.8 m and 0.435 at 0.9 m. It is not turned
        // by the bone's own rotation, as the half turn about x would give 0.99 instead.
        EXPECT_NEAR(at.y, (0.93f - 0.06f) * s, 1e-4f);
        EXPECT_NEAR(at.z, 1, 1e-4f);
        EXPECT_NEAR(grip->transform()->up().y, -1, 1e-4f) << "turned over in the bone's frame";
        bone->bone = "tail";  // no such bone: left where it is
        grip->transform()->setPosition({0, 0, 0});
        rt.tick();
        if (between)  // through a turned parent and back: only to rounding
            EXPECT_NEAR(grip->transform()->position().magnitude(), 0, 1e-5f);
        else
            EXPECT_EQ(grip->transform()->position(), Vec3::zero());
        rt.destroyImmediate(body);
    }
}

// The bone follows whichever figure is above it now: after it moves to another figure's
// object, after that figure is removed (then it stays where it is) and after one is added.
TEST_F(RenderComponentsTest, AFigureBoneFollowsTheFigureAboveItAsTheTreeChanges) {
    GameObject* tall = rt.createObject("Tall");
    tall->addComponent<Figure>()->height = 1.8f;
    GameObject* small = rt.createObject("Small");
    small->transform()->setPosition({10, 0, 0});
    small->addComponent<Figure>()->height = 0.9f;
    GameObject* grip = rt.createObject("Grip", tall->transform());
    grip->addComponent<FigureBone>();
    // Ticks first, because a change to the tree shows in the grip's position only after the next
    // tick. The figures here are not turned, so the hand is on +x of the figure's object.
    auto expectOnTheHandOf = [&](float x, float height) {
        rt.tick();
        const float s = height / 1.8f;
        const Vec3 at = grip->transform()->position();
        EXPECT_NEAR(at.x, x + 0.2f * s, 1e-4f);
        EXPECT_NEAR(at.y, 0.93f * s, 1e-4f);
    };
    expectOnTheHandOf(0, 1.8f);
    // Only the parent changes; the component must find the new figure by itself. The hand is then
    // at 10.1 across and 0.465 up.
    grip->transform()->setParent(small->transform());
    expectOnTheHandOf(10, 0.9f);
    // Removes the figure component but keeps its object, so the grip still has a parent but no
    // figure above it.
    rt.destroyImmediate(small->getComponent<Figure>());
    // A bone still tied to the removed figure would pull the grip back from here on the next tick.
    grip->transform()->setPosition({3, 4, 5});
    rt.tick();
    EXPECT_EQ(grip->transform()->position(), (Vec3{3, 4, 5}));
    // A figure added later to the same object is picked up too: the scale is 1.2 / 1.8, so the
    // hand is at 10.133 and 0.62.
    small->addComponent<Figure>()->height = 1.2f;
    expectOnTheHandOf(10, 1.2f);
}

// Looks the types and fields up by the names they are registered under, so renaming or dropping
// one of those listed fails here.
TEST_F(RenderComponentsTest, ComponentsAreDescribedForContent) {
    for (const char* name : {"Camera", "MeshRenderer", "LineRenderer", "Light", "ParticleEffect"})
        EXPECT_NE(types().find(name), nullptr) << name;
    const TypeInfo* mesh = types().find("MeshRenderer");
    for (const char* field :
         {"enabled", "material", "color", "overrideColor", "mesh", "size", "castShadows"})
        EXPECT_NE(mesh->field(field), nullptr) << field;
    EXPECT_NE(types().find("Camera")->field("rect"), nullptr);
}

}  // namespace
