#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/core/routine.h"
#include "engine/math/quat.h"

namespace qv {
class Animator;
class Rigidbody;
}  // namespace qv

namespace game {

// Level 1's opening cut-scene: an actor standing for the player jumps in, runs, glides along
// two side walls and drops into the arena. Tagged triggers and contacts along the course
// switch its phases; at the end it switches the hand-over fader on.
class CutSceneController : public qv::Behaviour {
  public:
    qv::Ref<qv::GameObject> Player;  // the actor's body (with a rigid body)
    qv::Ref<qv::Animator> Player_Animator;
    bool IS_CutScene_Allowed = false;
    float jumpForce = 5;
    float runSpeed = 5;
    qv::Ref<qv::GameObject> FirstSidewall;
    qv::Ref<qv::GameObject> SecondSideWall;
    qv::Ref<qv::GameObject> End;
    qv::Ref<qv::GameObject> Fader;
    bool On_Ground = false;
    bool MoveTowardsFirstLeftWall = false;
    bool MoveTowardsRightWall = false;
    bool ISEnd = false;
    bool OnceSecondJump = false;

    void awake() override;
    void update() override;
    void onTriggerEnter(qv::Collider& other) override;
    void onCollisionEnter(const qv::Collision& collision) override;

    void Start_CutScene();
    void Run();

    static void describe(qv::TypeBuilder<CutSceneController>& t);

  private:
    qv::Rigidbody* body() const;
    void trigger(const char* name);
    // Glides the mover towards `point`, its first child rolled by `rollDegrees`.
    void glide(const qv::GameObject& point, float rollDegrees);
    // Turns the first child a `blend` of the way to `towards`, about the body's middle.
    void rollModel(qv::Quat towards, float blend);
    qv::Routine handOver();
};

}  // namespace game
