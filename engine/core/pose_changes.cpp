#include "engine/core/pose_changes.h"

#include "engine/core/transform.h"

namespace qv {

PoseChanges::~PoseChanges() {
    for (auto* list : {&changed_, &taking_})
        for (Transform* t : *list)
            if (t) t->poseLog_ = nullptr;
}

void PoseChanges::note(Transform& t) {
    if (t.poseLog_) return;
    t.poseLog_ = this;
    t.poseSlot_ = changed_.size();
    changed_.push_back(&t);
}

void PoseChanges::forget(Transform& t) {
    if (t.poseLog_ != this) return;
    // While the list is being handed out the slot may lie in either vector.
    for (auto* list : {&changed_, &taking_})
        if (t.poseSlot_ < list->size() && (*list)[t.poseSlot_] == &t)
            (*list)[t.poseSlot_] = nullptr;
    t.poseLog_ = nullptr;
}

Transform* PoseChanges::release(Transform& t) {
    t.poseLog_ = nullptr;
    return &t;
}

}  // namespace qv
