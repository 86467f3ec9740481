#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/mat4.h"
#include "engine/math/quat.h"
#include "engine/math/same_bits.h"
#include "engine/math/vec.h"

namespace qv {

class PoseChanges;

// Position, rotation and scale relative to the parent, and the ordered children.
class Transform : public Component {
  public:
    // Setting a value a transform already has, to the bit, changes nothing: what is cached
    // of it stays and it is not noted as moved.
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) {
        if (sameBits(p, localPosition_)) return;
        localPosition_ = p;
        touch();
    }
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat q) {
        if (sameBits(q, localRotation_)) return;
        localRotation_ = q;
        touch();
    }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) {
        if (sameBits(s, localScale_)) return;
        localScale_ = s;
        touch();
    }
    Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vec3 e) { setLocalRotation(Quat::euler(e)); }

    Vec3 position() const;
    void setPosition(Vec3 p);
    Quat rotation() const;
    void setRotation(Quat q);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vec3 e) { setRotation(Quat::euler(e)); }
    // Product of the scales up the hierarchy (exact without rotated, non-uniform parents).
    Vec3 lossyScale() const;

    Vec3 forward() const { return rotation() * Vec3::forward(); }
    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 up() const { return rotation() * Vec3::up(); }

    Mat4 localToWorld() const { return worldMatrix(); }
    Mat4 worldToLocal() const { return worldInverse(); }
    Vec3 transformPoint(Vec3 p) const { return worldMatrix().transformPoint(p); }
    Vec3 inverseTransformPoint(Vec3 p) const { return worldInverse().transformPoint(p); }
    Vec3 transformDirection(Vec3 d) const { return rotation() * d; }
    Vec3 inverseTransformDirection(Vec3 d) const { return Quat::inverse(rotation()) * d; }

    // Moves by `delta` in world space.
    void translate(Vec3 delta) { setPosition(position() + delta); }
    // Rotates by Euler degrees about the local axes.
    void rotate(Vec3 eulerDeg) { setLocalRotation(localRotation_ * Quat::euler(eulerDeg)); }
    // Turns forward towards the point; nothing happens when the point is the position.
    void lookAt(Vec3 point, Vec3 up = Vec3::up());
    void lookAt(const Transform& target, Vec3 up = Vec3::up()) { lookAt(target.position(), up); }

    Transform* parent() const { return parent_; }
    // Re-parents (null: to the root). With worldPositionStays the world pose is kept.
    // A parent inside this transform's own subtree is refused.
    bool setParent(Transform* parent, bool worldPositionStays = true);
    Transform* root();
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* getChild(int i) const;
    // Child by name, or a path of names "a/b/c".
    Transform* find(std::string_view path) const;
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsLastSibling() { setSiblingIndex(childCount() - 1); }
    void setAsFirstSibling() { setSiblingIndex(0); }
    bool isChildOf(const Transform& other) const;

    ~Transform() override;

    static void describe(TypeBuilder<Transform>& t);

  private:
    friend class Runtime;
    friend class PoseChanges;
    // Every pose or parent change drops the world poses cached here and below, and is noted in
    // the runtime's pose changes, so caches of world poses elsewhere (the physics queries)
    // refresh only what moved. Writes through reflection are not noted: they happen while
    // trees are built, before anything asks for their poses (waking a tree drops its cache).
    void touch() {
        if (known_) forgetWorld();
        if (!poseLog_) notePoseChange();
    }
    void notePoseChange();

    // The world poses, each worked out on first use after a change with the same products,
    // in the same order, as walking the parents would give. Each value is worked out from the
    // parent's, so the parents of a transform that knows something know something too, and
    // forgetting stops at a transform that knows nothing.
    // kChildKnows: a child worked a value out from this one's since it last forgot, so
    // forgetting has to look at the children; without it they are passed by unread.
    enum Known : uint8_t { kMatrix = 1, kInverse = 2, kRotation = 4, kChildKnows = 8 };
    void forgetWorld();
    const Mat4& worldMatrix() const;
    const Mat4& worldInverse() const;
    const Quat& worldRotation() const;

    // The fields every pose read or change looks at come first, together, before the cached
    // matrices: a crowd's frame reads fewer cache lines of each transform.
    Transform* parent_ = nullptr;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
    mutable uint8_t known_ = 0;       // Known bits
    PoseChanges* poseLog_ = nullptr;  // the list this transform waits in, if any
    size_t poseSlot_ = 0;
    std::vector<Transform*> children_;
    mutable Quat worldRotation_{};
    mutable Mat4 world_;
    mutable Mat4 worldInverse_;
};

}  // namespace qv
