/*
 * Keeps each transform's local pose as the stored truth and works out world poses from it on
 * demand through the parent chain. Reads fill a per-transform cache guarded by the bits in known_;
 * the setters and setParent() go through touch(), which clears those bits down the tree and notes
 * the move with the runtime. World setters convert into the parent's space and then use the local
 * setters, so they share that path.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/pose_changes.h"
#include "engine/core/reflection.h"
#include "engine/core/runtime.h"

namespace qv {

void Transform::describe(TypeBuilder<Transform>& t) {
    t.field("localPosition", &Transform::localPosition_)
        .field("localRotation", &Transform::localRotation_)
        .field("localScale", &Transform::localScale_);
}

Transform::~Transform() {
    // A transform still waiting in the list of moved ones has to leave it before its memory goes.
    if (poseLog_) poseLog_->forget(*this);
}

void Transform::notePoseChange() {
    runtime().poseChanges().note(*this);
}

void Transform::forgetWorld() {
    // Read before the bits are cleared, since it decides whether the children need a visit at all.
    const bool childKnows = known_ & kChildKnows;
    known_ = 0;
    if (!childKnows) return;
    for (Transform* c : children_)
        if (c->known_) c->forgetWorld();
}

const Mat4& Transform::worldMatrix() const {
    if (!(known_ & kMatrix)) {
        Mat4 local = Mat4::trs(localPosition_, localRotation_, localScale_);
        if (parent_) {
            world_ = parent_->worldMatrix() * local;
            // Without this mark a later change of the parent would skip its children and leave
            // this matrix stale.
            parent_->known_ |= kChildKnows;
        } else {
            world_ = local;
        }
        known_ |= kMatrix;
    }
    return world_;
}

const Mat4& Transform::worldInverse() const {
    if (!(known_ & kInverse)) {
        worldInverse_ = worldMatrix().inverse();
        known_ |= kInverse;
    }
    return worldInverse_;
}

const Quat& Transform::worldRotation() const {
    if (!(known_ & kRotation)) {
        if (parent_) {
            worldRotation_ = parent_->worldRotation() * localRotation_;
            parent_->known_ |= kChildKnows;
        } else {
            worldRotation_ = localRotation_;
        }
        known_ |= kRotation;
    }
    return worldRotation_;
}

Vec3 Transform::position() const {
    // Goes through the parent's matrix only, so reading a position does not make this transform
    // build its own.
    return parent_ ? parent_->transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(Vec3 p) {
    // A parent with a zero scale has no inverse; Mat4::inverse() then gives the identity and p is
    // stored as it is.
    setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p);
}

Quat Transform::rotation() const {
    return worldRotation();
}

void Transform::setRotation(Quat q) {
    setLocalRotation(parent_ ? Quat::inverse(parent_->rotation()) * q : q);
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (Transform* p = parent_; p; p = p->parent_)
        s = Vec3::scale(s, p->localScale_);
    return s;
}

void Transform::lookAt(Vec3 point, Vec3 up) {
    Vec3 dir = point - position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation stays.
    if (dir.sqrMagnitude() < 1e-12f) return;
    setRotation(Quat::lookRotation(dir, up));
}

bool Transform::isChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

bool Transform::setParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return true;
    // Refusing here keeps the parent links free of cycles, which the loops up the tree need to
    // end.
    if (parent && parent->isChildOf(*this)) return false;
    // The world pose is read while the old parent is still linked, because it is worked out
    // through parent_.
    Vec3 pos = position();
    Quat rot = rotation();
    Vec3 scale = lossyScale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    runtime().noteTreeChange();
    gameObject()->forgetActive();
    touch();
    if (worldPositionStays) {
        setPosition(pos);
        setRotation(rot);
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3::one();
        // A zero parent scale cannot be divided out, so the world value is kept: 6 under a parent
        // of 2 becomes 3, under 0 it stays 6.
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        localScale_ = {div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)};
    }
    runtime().refreshActivation(*gameObject());
    return true;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return t;
}

Transform* Transform::getChild(int i) const {
    return i >= 0 && i < childCount() ? children_[static_cast<size_t>(i)] : nullptr;
}

// Descends one name per step and takes the first child that matches, without going back to try a
// later one of the same name. An empty path gives this transform itself, and so "a/" finds the
// same as "a".
Transform* Transform::find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (auto* c : t->children_)
            if (c->gameObject()->name == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        t = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(t);
}

int Transform::siblingIndex() const {
    if (!parent_) {
        auto roots = runtime().rootObjects();
        for (size_t i = 0; i < roots.size(); ++i)
            if (roots[i] == gameObject()) return static_cast<int>(i);
        return 0;
    }
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void Transform::setSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    std::erase(sib, this);
    // Clamped after the removal: with four children, index 3 meets a size of 3 and appends.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
}

}  // namespace qv
