#pragma once
#include <vector>

namespace qv {

class Transform;

// The transforms of one runtime whose pose or parent changed since the list was last taken,
// each once. A change moves the whole subtree, so whoever takes the list walks the children
// too. The physics world takes it to refresh only the colliders that moved.
class PoseChanges {
  public:
    PoseChanges() = default;
    PoseChanges(const PoseChanges&) = delete;
    PoseChanges& operator=(const PoseChanges&) = delete;
    ~PoseChanges();

    void note(Transform& t);
    // A destroyed transform leaves the list.
    void forget(Transform& t);
    // Hands out the changed transforms, in the order they first changed, and empties the list.
    // Changes made while the list is handed out are kept for the next time.
    template <class Each>
    void take(Each&& each) {
        taking_.swap(changed_);
        for (Transform* t : taking_)
            if (t) each(*release(*t));
        taking_.clear();
    }

  private:
    Transform* release(Transform& t);

    std::vector<Transform*> changed_;
    std::vector<Transform*> taking_;
};

}  // namespace qv
