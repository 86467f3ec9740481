/*
 * Holds the skeleton as a table of names, parents and key members, blends key poses into bone
 * angles, and turns those angles into places. posedBones() places the whole figure in one pass,
 * while PlacedChain places a single bone and remembers the links above it between calls. Both go
 * through placeBone(), so they agree on the proportions. Blending works on angles, which become
 * quaternions only when a bone is placed.
 */
#include "engine/anim/humanoid_pose.h"

#include "engine/core/reflection.h"
#include "engine/math/same_bits.h"

namespace qv {

namespace {

// The hips are listed as their own parent, so a walk up the parents has to stop at Hips or it
// never ends.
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

// Counts the bones from each bone up to the hips, both ends included. The hands are deepest: hand,
// lower arm, upper arm, chest, spine, hips make 6.
constexpr size_t longestChain() {
    size_t longest = 0;
    for (size_t i = 0; i < kBoneCount; ++i) {
        size_t length = 1;
        for (Bone b = static_cast<Bone>(i); b != Bone::Hips;
             b = kBones[static_cast<size_t>(b)].parent)
            ++length;
        longest = length > longest ? length : longest;
    }
    return longest;
}
// PlacedChain::place() fills arrays of this length without a bounds check, so a deeper skeleton
// must fail to build here until kMaxLength follows.
static_assert(longestChain() == PlacedChain::kMaxLength);

const BoneEntry& entry(Bone b) {
    return kBones[static_cast<size_t>(b)];
}

// Offset of each bone from its parent at rest, for a 1.8 m figure of build 1.
Vec3 restOffset(Bone b, float w) {
    // Build scales only the sideways offsets of the upper arms and upper legs. Adding the heights
    // up gives 0.96 + 0.1 + 0.18 + 0.26 + 0.09 = 1.59 for the head and 0.96 - 0.04 - 0.44 - 0.43 =
    // 0.05 for a foot.
    switch (b) {
        case Bone::Hips:
            return {0, 0.96f, 0};
        case Bone::Spine:
            return {0, 0.1f, 0};
        case Bone::Chest:
            return {0, 0.18f, 0};
        case Bone::Neck:
            return {0, 0.26f, 0};
        case Bone::Head:
            return {0, 0.09f, 0};
        case Bone::UpperArmL:
            return {-0.2f * w, 0.22f, 0};
        case Bone::UpperArmR:
            return {0.2f * w, 0.22f, 0};
        case Bone::LowerArmL:
        case Bone::LowerArmR:
            return {0, -0.28f, 0};
        case Bone::HandL:
        case Bone::HandR:
            return {0, -0.25f, 0};
        case Bone::UpperLegL:
            return {-0.1f * w, -0.04f, 0};
        case Bone::UpperLegR:
            return {0.1f * w, -0.04f, 0};
        case Bone::LowerLegL:
        case Bone::LowerLegR:
            return {0, -0.44f, 0};
        case Bone::FootL:
        case Bone::FootR:
            return {0, -0.43f, 0};
    }
    return {};
}

}  // namespace

std::string_view boneName(Bone bone) {
    return entry(bone).name;
}
Bone boneParent(Bone bone) {
    return entry(bone).parent;
}

// When no bone has the name, the bone argument is left as it was.
bool boneNamed(std::string_view name, Bone& bone) {
    for (size_t i = 0; i < kBoneCount; ++i)
        if (kBones[i].name == name) {
            bone = static_cast<Bone>(i);
            return true;
        }
    return false;
}

namespace {
// A bone placed from its parent's place (the hips from the figure's origin), turned by `turn`
// (the Euler turn of its angles in the pose).
BonePlace placeBone(Bone b, const BonePlace& parent, Vec3 hipsOffset, float height, float build,
                    Quat turn) {
    // Proportions scale with height, so a 0.9 m figure gets half of each offset. The pose's hips
    // offset is added afterwards and is therefore not scaled.
    Vec3 offset = restOffset(b, build) * (height / 1.8f);
    if (b == Bone::Hips) offset += hipsOffset;
    // The offset is turned by the parent's rotation only; a bone's own turn moves the bones below
    // it, not itself.
    return {parent.position + parent.rotation * offset, parent.rotation * turn};
}
}  // namespace

bool EulerTurn::keeps(Vec3 angles) const {
    return known_ && sameBits(angles_, angles);
}

// Recomputes the quaternion only when the angles differ from those of the last call; the first
// call always computes.
Quat EulerTurn::of(Vec3 angles) {
    if (keeps(angles)) return turn_;
    known_ = true;
    angles_ = angles;
    return turn_ = Quat::euler(angles);
}

std::array<BonePlace, kBoneCount> posedBones(const Pose& pose, float height, float build) {
    std::array<BonePlace, kBoneCount> out;
    // Parents come before their children in the enumeration.
    for (size_t i = 0; i < kBoneCount; ++i) {
        const Bone b = static_cast<Bone>(i);
        // The hips start from a default place, because their listed parent is themselves and that
        // entry is not filled yet.
        out[i] =
            placeBone(b, b == Bone::Hips ? BonePlace{} : out[static_cast<size_t>(boneParent(b))],
                      pose.hipsOffset, height, build, Quat::euler(pose.rotation(b)));
    }
    return out;
}

// Collects the bones upwards from the requested one, then places them downwards from the hips,
// reusing stored links until the first one that changed.
BonePlace PlacedChain::place(const PoseBlend& pose, float height, float build, Bone bone) {
    // The chain from the bone up to the hips.
    std::array<Bone, kMaxLength> chain;
    size_t length = 0;
    for (Bone b = bone;; b = boneParent(b)) {
        chain[length++] = b;
        if (b == Bone::Hips) break;
    }
    const Vec3 hipsOffset = pose.hipsOffset();
    // A bone keeps its last place while it and every bone above it keep what they were
    // placed from, to the bit.
    bool kept = known_ && bone == bone_ && sameBits(hipsOffset, hipsOffset_) &&
                sameBits(height, height_) && sameBits(build, build_);
    // These are overwritten only after the comparison above has read the previous call's values.
    known_ = true;
    bone_ = bone;
    hipsOffset_ = hipsOffset;
    height_ = height;
    build_ = build;
    BonePlace place;
    for (size_t depth = 0; depth < length; ++depth) {
        // The chain was stored bone first, so it is read backwards: for a hand, length is 6 and
        // depth 0 reads chain[5], the hips.
        const Bone b = chain[length - 1 - depth];
        Link& link = links_[depth];
        const Vec3 angles = pose.rotation(b);
        // Once false, this stays false for the rest of the chain, since every deeper place builds
        // on the changed one. A deeper bone with unchanged angles still saves its Euler
        // conversion, because of() returns the stored turn.
        kept = kept && link.turn.keeps(angles);
        if (!kept)
            link.place = placeBone(b, place, hipsOffset, height, build, link.turn.of(angles));
        place = link.place;
    }
    return place;
}

// Without a first key the angles are zero; without a second, the first key is used as it is and
// fraction is ignored.
Vec3 KeyBlend::rotation(Bone b) const {
    if (!from) return {};
    if (!to) return from->rotation(b);
    // The angles are blended as plain numbers, without wrapping: halfway between 350 and 10 is
    // 180, not 0.
    return Vec3::lerp(from->rotation(b), to->rotation(b), fraction);
}

Vec3 KeyBlend::hipsOffset() const {
    if (!from) return {};
    if (!to) return from->hipsOffset;
    return Vec3::lerp(from->hipsOffset, to->hipsOffset, fraction);
}

// A fade of 0 gives the earlier pose and 1 the current one. When not fading, before is not read at
// all.
Vec3 PoseBlend::rotation(Bone b) const {
    return fading ? Vec3::lerp(before.rotation(b), now.rotation(b), fade) : now.rotation(b);
}

Vec3 PoseBlend::hipsOffset() const {
    return fading ? Vec3::lerp(before.hipsOffset(), now.hipsOffset(), fade) : now.hipsOffset();
}

// Evaluates the blend for every bone into a pose that no longer refers to the keys.
Pose PoseBlend::pose() const {
    Pose p;
    for (size_t i = 0; i < kBoneCount; ++i)
        p.rotations[i] = rotation(static_cast<Bone>(i));
    p.hipsOffset = hipsOffset();
    return p;
}

Vec3& PoseKey::rotation(Bone b) {
    return this->*entry(b).member;
}
const Vec3& PoseKey::rotation(Bone b) const {
    return this->*entry(b).member;
}

// The bone fields take their names from the table, so renaming a bone there also renames its field
// in described keys.
void PoseKey::describe(TypeBuilder<PoseKey>& t) {
    t.field("time", &PoseKey::time).field("hipsOffset", &PoseKey::hipsOffset);
    for (const auto& b : kBones)
        t.field(std::string(b.name), b.member);
}

}  // namespace qv
