#include "app/desktop/figure_builder.h"

#include <array>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/figure_bone.h"

namespace app {
namespace {

using qv::Bone;
using qv::Color;
using qv::Mat4;
using qv::Quat;
using qv::Vec3;

constexpr size_t kBones = qv::kBoneCount;

std::array<Mat4, kBones> boneFrames(const qv::Figure& look, const qv::Pose& pose,
                                    const Mat4& root) {
    const float s = look.height / 1.8f;
    const auto places = qv::posedBones(pose, look.height, look.build);
    std::array<Mat4, kBones> world;
    for (size_t i = 0; i < kBones; ++i)
        world[i] = root * Mat4::trs(places[i].position, places[i].rotation, {s, s, s});
    return world;
}

Vec3 originOf(const Mat4& m) {
    return {m.m[12], m.m[13], m.m[14]};
}

void push(std::vector<MeshDraw>& out, MeshKind kind, const Mat4& m, Color c) {
    out.push_back({kind, m, c, 0});
}

// A limb from a to b (world), radius ra at a and rb at b. A limb that the next one continues
// leaves the joint at b to it (`endJoint` false): one sphere there instead of two in one place.
void limb(std::vector<MeshDraw>& out, Vec3 a, Vec3 b, float ra, float rb, Color c,
          bool endJoint = true) {
    Vec3 d = b - a;
    float len = d.magnitude();
    if (len > 1e-4f) {
        Quat q = Quat::fromToRotation(Vec3::up(), d / len);
        float r = (ra + rb);  // cylinder is 1 wide: diameter = 2 * average radius
        push(out, MeshKind::Cylinder, Mat4::trs((a + b) * 0.5f, q, {r, len * 0.5f, r}), c);
    }
    push(out, MeshKind::Sphere, Mat4::trs(a, Quat::identity(), Vec3::one() * (2 * ra)), c);
    if (endJoint)
        push(out, MeshKind::Sphere, Mat4::trs(b, Quat::identity(), Vec3::one() * (2 * rb)), c);
}

// A rounded volume in a bone's frame: `at` local offset, `size` full extents (local units).
void blob(std::vector<MeshDraw>& out, const Mat4& frame, Vec3 at, Vec3 size, Color c,
          MeshKind kind = MeshKind::Sphere) {
    push(out, kind, frame * Mat4::trs(at, Quat::identity(), size), c);
}

// The scale of the object the figure keeps on `bone` (the weapon bone in the hand): the part
// drawn on that bone grows with it, as a scaled bone scales the hand it carries, so the big
// punch's giant fist is the glove itself with the knuckles on it, not the knuckles alone.
Vec3 keptBoneScale(const qv::Figure& look, Bone bone) {
    for (const qv::Transform* child : look.transform()->children()) {
        const qv::GameObject* go = child->gameObject();
        const auto* kept = go->getComponent<qv::FigureBone>();
        Bone which;
        if (kept && go->activeInHierarchy() && qv::boneNamed(kept->bone, which) && which == bone)
            return child->localScale();
    }
    return Vec3::one();
}

}  // namespace

Vec3 restJoint(const qv::Figure& look, Bone bone) {
    qv::Pose rest;
    return originOf(boneFrames(look, rest, Mat4::identity())[static_cast<size_t>(bone)]);
}

std::vector<Vec3> posedJoints(const qv::Figure& look, const qv::Pose& pose, const Mat4& root) {
    auto frames = boneFrames(look, pose, root);
    std::vector<Vec3> out;
    for (auto& f : frames)
        out.push_back(originOf(f));
    return out;
}

void buildFigure(const qv::Figure& look, const qv::Pose& pose, const Mat4& root,
                 std::vector<MeshDraw>& out) {
    auto f = boneFrames(look, pose, root);
    auto at = [&](Bone b) { return originOf(f[static_cast<size_t>(b)]); };
    auto frame = [&](Bone b) -> const Mat4& { return f[static_cast<size_t>(b)]; };
    float s = look.height / 1.8f, w = look.build * s;
    Color arm = look.sleeves ? look.top : look.skin;

    // Legs: trousers to the ankle, then shoes reaching forward.
    for (auto [up, low, foot] : {std::array{Bone::UpperLegL, Bone::LowerLegL, Bone::FootL},
                                 std::array{Bone::UpperLegR, Bone::LowerLegR, Bone::FootR}}) {
        limb(out, at(up), at(low), 0.085f * w, 0.07f * w, look.bottom, false);
        limb(out, at(low), at(foot), 0.07f * w, 0.055f * w, look.bottom);
        blob(out, frame(foot), {0, -0.03f, 0.07f}, {0.11f * look.build, 0.08f, 0.25f}, look.shoes,
             MeshKind::Box);
    }
    // Hips, belly, chest and the belt between them.
    blob(out, frame(Bone::Hips), {0, 0.02f, 0}, {0.34f * look.build, 0.2f, 0.22f}, look.bottom);
    float belly = 1 + 0.45f * look.belly;
    blob(out, frame(Bone::Spine), {0, 0.08f, 0.01f * belly},
         {0.32f * look.build * belly, 0.26f, 0.21f * belly}, look.top);
    blob(out, frame(Bone::Chest), {0, 0.13f, 0}, {0.44f * look.build, 0.34f, 0.25f}, look.top);
    blob(out, frame(Bone::Hips), {0, 0.1f, 0},
         {0.35f * look.build * (1 + 0.3f * look.belly), 0.06f, 0.235f * (1 + 0.3f * look.belly)},
         look.belt, MeshKind::Cylinder);
    // Arms: upper arm in the sleeve or skin colour, forearm in skin, fists in the gloves.
    for (auto [up, low, hand] : {std::array{Bone::UpperArmL, Bone::LowerArmL, Bone::HandL},
                                 std::array{Bone::UpperArmR, Bone::LowerArmR, Bone::HandR}}) {
        blob(out, frame(up), {0, -0.01f, 0}, Vec3::one() * (0.15f * look.build), look.top);
        limb(out, at(up), at(low), 0.065f * w, 0.055f * w, arm, false);
        limb(out, at(low), at(hand), 0.055f * w, 0.045f * w, look.skin);
        const Vec3 grow = keptBoneScale(look, hand);
        blob(out, frame(hand), Vec3{0, -0.05f, 0} * grow.y, grow * (0.12f * look.build),
             look.gloves);
    }
    // Neck, head, hair and eyes (the eyes show which way the figure faces).
    limb(out, at(Bone::Neck), at(Bone::Head), 0.05f * w, 0.05f * w, look.skin);
    float h = 0.24f * look.headSize;
    blob(out, frame(Bone::Head), {0, h * 0.45f, 0.01f}, {h * 0.86f, h, h * 0.92f}, look.skin);
    if (look.hairOn)
        blob(out, frame(Bone::Head), {0, h * 0.62f, -0.02f}, {h * 0.92f, h * 0.72f, h * 0.95f},
             look.hair);
    Color eye{0.06f, 0.05f, 0.08f, 1};
    for (float side : {-1.0f, 1.0f})
        blob(out, frame(Bone::Head), {side * h * 0.18f, h * 0.5f, h * 0.42f},
             Vec3::one() * (h * 0.13f), eye);
}

}  // namespace app
