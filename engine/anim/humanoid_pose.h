#pragma once
#include <array>
#include <cstddef>
#include <string_view>

#include "engine/math/quat.h"
#include "engine/math/vec.h"

namespace qv {

template <class T>
class TypeBuilder;

// The fixed bone set every fighter figure is posed with.
enum class Bone {
    Hips,
    Spine,
    Chest,
    Neck,
    Head,
    UpperArmL,
    LowerArmL,
    HandL,
    UpperArmR,
    LowerArmR,
    HandR,
    UpperLegL,
    LowerLegL,
    FootL,
    UpperLegR,
    LowerLegR,
    FootR,
};
inline constexpr size_t kBoneCount = 17;

// Content name of a bone, e.g. "upperArm.L".
std::string_view boneName(Bone bone);
// The bone of a content name; false for a name that is none.
bool boneNamed(std::string_view name, Bone& bone);
// The bone a bone hangs from; the hips have none and return themselves.
Bone boneParent(Bone bone);

// A sampled pose: Euler rotations in degrees per bone, relative to the figure's rest pose
// (upright, arms hanging), plus an offset of the hips from their rest position.
struct Pose {
    std::array<Vec3, kBoneCount> rotations{};
    Vec3 hipsOffset;

    Vec3 rotation(Bone b) const { return rotations[static_cast<size_t>(b)]; }
    // Component-wise linear blend, fraction clamped to [0, 1].
    static Pose lerp(const Pose& a, const Pose& b, float t);
};

// One authored key of a clip's pose: a time and a value for every bone. Bones left out of
// a key in content keep the rest rotation (zero) at that key.
struct PoseKey {
    float time = 0;
    Vec3 hipsOffset;
    Vec3 hips, spine, chest, neck, head;
    Vec3 upperArmL, lowerArmL, handL, upperArmR, lowerArmR, handR;
    Vec3 upperLegL, lowerLegL, footL, upperLegR, lowerLegR, footR;

    Vec3& rotation(Bone b);
    const Vec3& rotation(Bone b) const;
    Pose pose() const;

    static void describe(TypeBuilder<PoseKey>& t);
};

// Where a posed bone is in its figure's own space (the figure stands on the origin facing
// +z): the joint it turns about and its rotation.
struct BonePlace {
    Vec3 position;
    Quat rotation;
};

// Every bone of a figure `height` tall (feet to crown) of shoulder and limb width `build`,
// posed by `pose`. One frame a bone: a point on a bone is position + rotation * (offset scaled
// by height / 1.8).
std::array<BonePlace, kBoneCount> posedBones(const Pose& pose, float height, float build);
// The Euler turns of the bones last placed by one caller, kept so that a bone whose angles
// have not changed since (most bones in most clips) is not worked out again.
class BoneTurns {
  public:
    Quat of(Bone b, Vec3 angles);

  private:
    std::array<Vec3, kBoneCount> angles_{};
    std::array<Quat, kBoneCount> turns_{};
    std::array<bool, kBoneCount> known_{};
};

// One bone of posedBones(), placed through its parents only, exactly as posedBones() places it.
BonePlace posedBone(const Pose& pose, float height, float build, Bone bone, BoneTurns& turns);

}  // namespace qv
