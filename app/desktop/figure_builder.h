#pragma once
#include <vector>

#include "app/desktop/draw_list.h"
#include "engine/anim/humanoid_pose.h"
#include "engine/render/figure.h"

namespace app {

// Places the primitives of an articulated figure posed by `pose`: limbs as capsules (a
// cylinder between two joint spheres), torso and head as rounded volumes. The figure stands
// on its origin looking along +z in `root`'s space.
void buildFigure(const qv::Figure& look, const qv::Pose& pose, const qv::Mat4& root,
                 std::vector<MeshDraw>& out);

// The rest-pose joint positions (in figure space, before the pose), for tests and shadows.
qv::Vec3 restJoint(const qv::Figure& look, qv::Bone bone);
// World positions of every joint of the posed figure.
std::vector<qv::Vec3> posedJoints(const qv::Figure& look, const qv::Pose& pose,
                                  const qv::Mat4& root);

}  // namespace app
