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

    static void describe(TypeBuilder<PoseKey>& t);
};

// A clip's pose at one moment, read one bone at a time: the keys on either side and how far
// between them. Without `to` it is exactly `from`; without either, the rest pose. A bone read
// here has the same bits as in the whole pose sampled at that moment.
struct KeyBlend {
    const PoseKey* from = nullptr;
    const PoseKey* to = nullptr;
    float fraction = 0;

    Vec3 rotation(Bone b) const;
    Vec3 hipsOffset() const;
};

// The drawn pose read one bone at a time: a clip's moment, cross-faded from the previous
// state's while `fading` (`fade` of the way there).
struct PoseBlend {
    KeyBlend now;
    KeyBlend before;
    bool fading = false;
    float fade = 0;

    Vec3 rotation(Bone b) const;
    Vec3 hipsOffset() const;
    Pose pose() const;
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
// The Euler turn of the angles last asked for, kept so that angles that have not changed
// since (most bones in most clips) are not worked out again.
class EulerTurn {
  public:
    Quat of(Vec3 angles);
    // The same bits as last asked for, not merely equal numbers: -0 and 0 may turn out apart
    // in the last bit.
    bool keeps(Vec3 angles) const;

  private:
    Vec3 angles_{};
    Quat turn_{};
    bool known_ = false;
};

// What one caller placed last: the bones of its chain from the hips down, each with its turn
// and its place, so a chain whose top has not moved starts lower down. Kept by depth in the
// chain rather than by bone, so the few bones of one chain lie together.
class PlacedChain {
  public:
    // No chain from the hips down to a bone is longer (the hand's: hips, spine, chest, upper
    // arm, lower arm, hand).
    static constexpr size_t kMaxLength = 6;

    // One bone of posedBones(), placed through its parents only, exactly as posedBones()
    // places it.
    BonePlace place(const PoseBlend& pose, float height, float build, Bone bone);

  private:
    struct Link {
        EulerTurn turn;
        BonePlace place;
    };
    std::array<Link, kMaxLength> links_{};
    bool known_ = false;  // links_ hold the chain of bone_ placed from the values below
    Bone bone_ = Bone::Hips;
    Vec3 hipsOffset_;
    float height_ = 0, build_ = 0;
};

}  // namespace qv
