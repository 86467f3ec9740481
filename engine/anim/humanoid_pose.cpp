#include "engine/anim/humanoid_pose.h"

#include "engine/core/reflection.h"

namespace qv {

namespace {

struct BoneEntry {
    std::string_view name;
    Bone parent;
    Vec3 PoseKey::*member;
};

// In the order of the Bone enumeration.
constexpr std::array<BoneEntry, kBoneCount> kBones = {{
    {"hips", Bone::Hips, &PoseKey::hips},
    {"spine", Bone::Hips, &PoseKey::spine},
    {"chest", Bone::Spine, &PoseKey::chest},
    {"neck", Bone::Chest, &PoseKey::neck},
    {"head", Bone::Neck, &PoseKey::head},
    {"upperArm.L", Bone::Chest, &PoseKey::upperArmL},
    {"lowerArm.L", Bone::UpperArmL, &PoseKey::lowerArmL},
    {"hand.L", Bone::LowerArmL, &PoseKey::handL},
    {"upperArm.R", Bone::Chest, &PoseKey::upperArmR},
    {"lowerArm.R", Bone::UpperArmR, &PoseKey::lowerArmR},
    {"hand.R", Bone::LowerArmR, &PoseKey::handR},
    {"upperLeg.L", Bone::Hips, &PoseKey::upperLegL},
    {"lowerLeg.L", Bone::UpperLegL, &PoseKey::lowerLegL},
    {"foot.L", Bone::LowerLegL, &PoseKey::footL},
    {"upperLeg.R", Bone::Hips, &PoseKey::upperLegR},
    {"lowerLeg.R", Bone::UpperLegR, &PoseKey::lowerLegR},
    {"foot.R", Bone::LowerLegR, &PoseKey::footR},
}};

const BoneEntry& entry(Bone b) {
    return kBones[static_cast<size_t>(b)];
}

}  // namespace

std::string_view boneName(Bone bone) {
    return entry(bone).name;
}
Bone boneParent(Bone bone) {
    return entry(bone).parent;
}

Pose Pose::lerp(const Pose& a, const Pose& b, float t) {
    Pose out;
    for (size_t i = 0; i < kBoneCount; ++i)
        out.rotations[i] = Vec3::lerp(a.rotations[i], b.rotations[i], t);
    out.hipsOffset = Vec3::lerp(a.hipsOffset, b.hipsOffset, t);
    return out;
}

Vec3& PoseKey::rotation(Bone b) {
    return this->*entry(b).member;
}
const Vec3& PoseKey::rotation(Bone b) const {
    return this->*entry(b).member;
}

Pose PoseKey::pose() const {
    Pose p;
    for (size_t i = 0; i < kBoneCount; ++i)
        p.rotations[i] = this->*kBones[i].member;
    p.hipsOffset = hipsOffset;
    return p;
}

void PoseKey::describe(TypeBuilder<PoseKey>& t) {
    t.field("time", &PoseKey::time).field("hipsOffset", &PoseKey::hipsOffset);
    for (const auto& b : kBones)
        t.field(std::string(b.name), b.member);
}

}  // namespace qv
