/*
 * Steps a small physics world and checks which trigger and collision callbacks reach which
 * components, how often and in what order. The tests place objects through the fixture, attach
 * listeners that log or count calls, run a fixed number of steps and then compare the record. A
 * touch is told as an enter in its first step, a stay in each later step it lasts, and an exit in
 * the step that ends it, so expected counts follow from the number of steps. Several listeners
 * change the world from inside their own callback, by adding, destroying or disabling things, and
 * there the order in which objects and components were created matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/collision.h"
#include "tests/physics/physics_fixture.h"

namespace qv::test {
namespace {

// Writes down every contact and trigger call it receives, with the other object's name.
class ContactLog : public Component {
  public:
    // Oldest first, each entry being the kind of call, a space and the other object's name, such
    // as "trigger enter Walker". The prefix searches in count() depend on this order of parts.
    std::vector<std::string> calls;
    // Grows with collision calls but not with trigger calls, so an index here does not match the
    // same index in calls once a trigger has been logged.
    std::vector<Collision> collisions;

    void onTriggerEnter(Collider& other) override { note("trigger enter", other); }
    void onTriggerStay(Collider& other) override { note("trigger stay", other); }
    void onTriggerExit(Collider& other) override { note("trigger exit", other); }
    void onCollisionEnter(const Collision& c) override { noteCollision("collision enter", c); }
    void onCollisionStay(const Collision& c) override { noteCollision("collision stay", c); }
    void onCollisionExit(const Collision& c) override { noteCollision("collision exit", c); }

    // Counts by prefix: rfind with position 0 can match only at the start of the entry. So
    // "trigger" counts enters, stays and exits of any object, "trigger enter" those of one kind,
    // and "trigger enter Zone" those of one object. A name that begins with another name would be
    // counted with it.
    int count(const std::string& call) const {
        int n = 0;
        for (auto& c : calls)
            n += c.rfind(call, 0) == 0;
        return n;
    }

  private:
    void note(const char* what, Collider& other) {
        calls.push_back(std::string(what) + " " + other.gameObject()->name);
    }
    void noteCollision(const char* what, const Collision& c) {
        calls.push_back(std::string(what) + " " + c.gameObject()->name);
        collisions.push_back(c);
    }
};

// The calls with the repeats of one kind folded together ("trigger stay" x 12 -> once).
std::vector<std::string> folded(const std::vector<std::string>& calls) {
    // Only neighbours that are equal are merged: a, a, b, a becomes a, b, a. A contact that
    // flickered between stay and exit would therefore still show up in the result.
    std::vector<std::string> out;
    for (auto& c : calls)
        if (out.empty() || out.back() != c) out.push_back(c);
    return out;
}

using ContactEventsTest = PhysicsFixture;

// Listeners of one callback each, one of them only through its base, beside a component
// that listens to none.
class HearsNothing : public Component {};
class HearsTriggerEnter : public Component {
  public:
    int heard = 0;
    void onTriggerEnter(Collider&) override { ++heard; }
};
class HearsCollisionStay : public Component {
  public:
    int heard = 0;
    void onCollisionStay(const Collision&) override { ++heard; }
};
class HearsCollisionStayThroughItsBase : public HearsCollisionStay {};
class HearsCollisionExit : public Component {
  public:
    int heard = 0;
    void onCollisionExit(const Collision&) override { ++heard; }
};

// The four listeners are mixed with components that override nothing, so delivery must pick out
// the right components rather than rely on their position on the object. The zone is a trigger and
// the floor is not, which separates the trigger count from the collision counts.
TEST_F(ContactEventsTest, AComponentHearsTheOneCallbackItOverridesWhereverItSits) {
    floor();
    BoxCollider* zone = box("Zone", {0, 1, 0}, {2, 2, 2});
    zone->isTrigger = true;
    Rigidbody* body = unit("Listener", {0, 0, 0});
    GameObject* go = body->gameObject();
    go->addComponent<HearsNothing>();
    auto* stay = go->addComponent<HearsCollisionStay>();
    go->addComponent<HearsNothing>();
    auto* enter = go->addComponent<HearsTriggerEnter>();
    auto* inherited = go->addComponent<HearsCollisionStayThroughItsBase>();
    auto* exit = go->addComponent<HearsCollisionExit>();
    step(10);
    EXPECT_EQ(enter->heard, 1);
    EXPECT_GT(stay->heard, 5);
    // This listener declares no override itself, so the check fails if only functions declared in
    // the component's own class are noticed.
    EXPECT_EQ(inherited->heard, stay->heard);
    EXPECT_EQ(exit->heard, 0);
    body->setPosition({0, 6, 0});  // off the floor and out of the zone
    step();
    EXPECT_EQ(exit->heard, 1);
}

// The walker is pushed along x at 3 units a second, 0.06 a step, so 100 steps take it about 6
// units: in at one side of the zone and out at the other.
TEST_F(ContactEventsTest, TriggerReportsEnterOnceStayWhileInsideAndExitOnce) {
    floor();
    BoxCollider* zone = box("Zone", {3, 1, 0}, {2, 2, 2});
    zone->isTrigger = true;
    auto* zoneLog = zone->gameObject()->addComponent<ContactLog>();
    Rigidbody* walker = unit("Walker", {0, 0, 0});
    auto* walkerLog = walker->gameObject()->addComponent<ContactLog>();
    int stepsInside = 0;
    for (int i = 0; i < 100; ++i) {
        // Only x is forced each step. The vertical speed is handed back as it was, so gravity and
        // the floor keep acting on the walker.
        walker->setVelocity({3, walker->velocity().y, 0});
        step();
        float x = walker->position().x;
        // The zone spans x from 2 to 4 and the walker reaches 0.5 to each side, so they overlap
        // while its centre is between 1.5 and 4.5, both ends included.
        stepsInside += (x + 0.5f >= 2 && x - 0.5f <= 4);
    }
    // Past 4.5 the walker has left the zone, so by 5 the exit must have been told. Without this
    // the checks below could fail merely because it had not walked far enough.
    ASSERT_GT(walker->position().x, 5.0f);
    EXPECT_EQ(folded(zoneLog->calls),
              (std::vector<std::string>{"trigger enter Walker", "trigger stay Walker",
                                        "trigger exit Walker"}));
    EXPECT_EQ(zoneLog->count("trigger enter"), 1);
    EXPECT_EQ(zoneLog->count("trigger exit"), 1);
    // Each step inside yields exactly one call, an enter for the first and a stay for the others,
    // so the two counts add up to the steps inside.
    EXPECT_EQ(zoneLog->count("trigger enter") + zoneLog->count("trigger stay"), stepsInside);
    // The walker hears about the zone too (and about the floor it walks on).
    EXPECT_EQ(walkerLog->count("trigger enter Zone"), 1);
    EXPECT_EQ(walkerLog->count("trigger exit Zone"), 1);
}

TEST_F(ContactEventsTest, ListenersAddedAndRemovedDuringAContactAreHeardFromThenOn) {
    // The floor starts with no listener; listeners come and go while the unit stands on it.
    BoxCollider* ground = floor();
    GameObject* floorObject = ground->gameObject();
    floorObject->addComponent<HearsNothing>();
    unit("Stander", {0, 0, 0});
    step(3);
    // The contact is already three steps old here, so its enter has passed with nobody to hear it.
    // What the new listeners can hear is the stays.
    auto* first = floorObject->addComponent<HearsCollisionStay>();
    auto* second = floorObject->addComponent<HearsCollisionStay>();
    step(2);
    EXPECT_EQ(first->heard, 2);
    EXPECT_EQ(second->heard, 2);
    rt.destroyImmediate(first);
    step(2);
    EXPECT_EQ(second->heard, 4) << "the one left still hears";
    rt.destroyImmediate(second);
    // Two steps pass with no stay listener on the floor, so the third one must be picked up after
    // the count of listeners has dropped back to zero.
    step(2);
    auto* third = floorObject->addComponent<HearsCollisionStay>();
    step(1);
    EXPECT_EQ(third->heard, 1);
}

// The first time it hears a stay, gives another object a stay listener.
class GivesAListenerToAnother : public Component {
  public:
    GameObject* other = nullptr;
    HearsCollisionStay* given = nullptr;
    void onCollisionStay(const Collision&) override {
        // The listener goes to a different object while contacts are still being told. The check
        // on given keeps this to one, however many stays follow.
        if (!given) given = other->addComponent<HearsCollisionStay>();
    }
};

TEST_F(ContactEventsTest, AListenerGivenByACallbackHearsALaterTouchOfTheSameStep) {
    // The floor joined first, so the first unit's touch of it is told before the second's.
    floor();
    Rigidbody* first = unit("First", {-3, 0, 0});
    Rigidbody* second = unit("Second", {3, 0, 0});
    auto* giver = first->gameObject()->addComponent<GivesAListenerToAnother>();
    giver->other = second->gameObject();
    // The first step tells both enters, which the giver ignores. In the second step the first
    // unit's stay adds the listener, and the second unit's stay, told afterwards, already reaches
    // it: one call.
    step(2);
    ASSERT_NE(giver->given, nullptr);
    EXPECT_EQ(giver->given->heard, 1) << "told in the very step it was given";
    step();
    EXPECT_EQ(giver->given->heard, 2);
}

// On its first enter, gives another object a stay listener; it overrides nothing else.
class GivesAListenerOnEnter : public Component {
  public:
    GameObject* other = nullptr;
    HearsCollisionStay* given = nullptr;
    void onCollisionEnter(const Collision&) override {
        if (!given) given = other->addComponent<HearsCollisionStay>();
    }
};

TEST_F(ContactEventsTest, AListenerGivenOnAnEnterHearsALaterStayOfTheSameStep) {
    // The first unit lands while the second already stands: the first's enter is told
    // before the second's stay.
    floor();
    // Starts 0.2 above the floor so that its enter comes some steps after that of the second unit,
    // which stands from the beginning.
    Rigidbody* first = unit("First", {-3, 0.2f, 0});
    Rigidbody* second = unit("Second", {3, 0, 0});
    auto* giver = first->gameObject()->addComponent<GivesAListenerOnEnter>();
    giver->other = second->gameObject();
    int steps = 0;
    // Stops after the very step in which the listener was given, so a count of 1 below can only
    // come from that step. The limit of 100 ends the loop if the unit never lands.
    while (!giver->given && steps < 100) {
        step();
        ++steps;
    }
    ASSERT_NE(giver->given, nullptr);
    // Had the landing come in step one, the second unit's touch would have been an enter as well,
    // and a stay listener would have heard nothing.
    ASSERT_GT(steps, 1) << "the second stood before the first landed";
    EXPECT_EQ(giver->given->heard, 1) << "told in the very step it was given";
}

// The collider is on the child and the body on the parent. The child's own object has a component
// but no listener, and that must not cut the parent's listener off from the contact.
TEST_F(ContactEventsTest, AChildColliderIsHeardByItsBodysObjectWhenItsOwnHearsNothing) {
    floor();
    GameObject* carrier = rt.createObject("Carrier");
    carrier->addComponent<Rigidbody>()->freezeRotation = true;
    auto* heard = carrier->addComponent<HearsCollisionStay>();
    GameObject* foot = rt.createObject("Foot", carrier->transform());
    foot->transform()->setLocalPosition({0, 0.5f, 0});
    foot->addComponent<BoxCollider>();
    foot->addComponent<HearsNothing>();
    step(3);
    EXPECT_EQ(heard->heard, 2) << "an enter, then two stays";
}

TEST_F(ContactEventsTest, CollisionReportsBothSidesWithTheOtherColliderAndNormal) {
    BoxCollider* ground = floor();
    auto* groundLog = ground->gameObject()->addComponent<ContactLog>();
    Rigidbody* body = unit("Faller", {0, 1, 0});
    auto* bodyLog = body->gameObject()->addComponent<ContactLog>();
    // More than 30 stays plus one enter take at least 32 of the 60 steps, which leaves up to 28
    // for the fall.
    step(60);
    ASSERT_EQ(bodyLog->count("collision enter"), 1);
    EXPECT_EQ(bodyLog->calls.front(), "collision enter Floor");
    EXPECT_EQ(groundLog->calls.front(), "collision enter Faller");
    EXPECT_GT(bodyLog->count("collision stay"), 30) << "resting keeps the contact";
    // The first logged call was the enter, so the first stored collision belongs to it and shows
    // the state at the moment of landing.
    const Collision& seenByBody = bodyLog->collisions.front();
    EXPECT_EQ(seenByBody.collider.get(), ground);
    // The fields describe the other side. The floor has no body, so the faller sees null, while
    // the floor sees the faller's body.
    EXPECT_EQ(seenByBody.rigidbody.get(), nullptr);
    EXPECT_EQ(seenByBody.contactCount, 1);
    EXPECT_NEAR(seenByBody.getContact(0).normal.y, 1.0f, 1e-5f) << "from the floor to the body";
    // The velocity is that of the other object relative to the listener: the floor's 0 minus a
    // negative falling speed is positive.
    EXPECT_GT(seenByBody.relativeVelocity.y, 0.0f) << "the floor rises towards the faller";
    const Collision& seenByGround = groundLog->collisions.front();
    EXPECT_EQ(seenByGround.rigidbody.get(), body);
    // Both sides are told of the same contact, but the normal is turned round for each so that it
    // points towards the listener.
    EXPECT_NEAR(seenByGround.getContact(0).normal.y, -1.0f, 1e-5f);

    // Lifted off, the contact ends once on each side.
    body->setPosition({0, 3, 0});
    step();
    EXPECT_EQ(bodyLog->count("collision exit"), 1);
    EXPECT_EQ(groundLog->count("collision exit"), 1);
    // An exit carries no contact points, so a listener must not ask for getContact(0) there.
    EXPECT_EQ(bodyLog->collisions.back().contactCount, 0);
}

TEST_F(ContactEventsTest, ALastingContactNamesTheBodyTheColliderHasNow) {
    // The unit's body is swapped for a new one while it stands: the contact goes on, and
    // the floor hears of the new body, not of the old one or of none.
    BoxCollider* ground = floor();
    auto* groundLog = ground->gameObject()->addComponent<ContactLog>();
    Rigidbody* first = unit("Stander", {0, 0, 0});
    GameObject* stander = first->gameObject();
    step(5);
    ASSERT_EQ(groundLog->collisions.back().rigidbody.get(), first);
    // The collider stays where it is and no step runs between removing the old body and adding the
    // new one, so the world never steps with the collider lacking a body.
    rt.destroyImmediate(first);
    Rigidbody* second = stander->addComponent<Rigidbody>();
    second->freezeRotation = true;
    step(2);
    EXPECT_EQ(groundLog->count("collision enter"), 1) << "one contact all along";
    EXPECT_EQ(groundLog->collisions.back().contactCount, 1);
    // The body has to be looked up anew for each call. One remembered from the enter would be the
    // destroyed one.
    EXPECT_EQ(groundLog->collisions.back().rigidbody.get(), second);
}

TEST_F(ContactEventsTest, ChildColliderReportsToItsBodysObjectToo) {
    floor();
    Rigidbody* body = unit("Unit", {0, 0, 0});
    GameObject* hand = rt.createObject("Hand", body->transform());
    // The sensor spans x from 0.6 to 1.0 and the target begins at 1.0, so they just meet. The unit
    // itself reaches only to 0.5, so what its object hears of the target comes from the hand.
    hand->transform()->setLocalPosition({0.8f, 1, 0});
    auto* sensor = hand->addComponent<SphereCollider>();
    sensor->radius = 0.2f;
    sensor->isTrigger = true;
    auto* handLog = hand->addComponent<ContactLog>();
    auto* bodyLog = body->gameObject()->addComponent<ContactLog>();
    box("Target", {1.5f, 1, 0}, {1, 1, 1});
    step();
    EXPECT_EQ(handLog->count("trigger enter Target"), 1);
    EXPECT_EQ(bodyLog->count("trigger enter Target"), 1);
}

TEST_F(ContactEventsTest, AChildColliderDestroyedByItsOwnCallbackIsHeardOfNoMore) {
    // The hand's first listener destroys the hand, or only its collider: neither a later
    // listener on the hand nor the body's object hears of the contact afterwards.
    struct DestroysOnEnter : Component {
        Object* target = nullptr;
        // When the target is the whole hand, this component is destroyed along with it during the
        // call, so nothing of the component may be used after this line.
        void onTriggerEnter(Collider&) override { runtime().destroyImmediate(target); }
    };
    floor();
    for (bool wholeObject : {true, false}) {
        SCOPED_TRACE(wholeObject ? "hand destroyed" : "hand's collider destroyed");
        const float x = wholeObject ? -10.0f : 10.0f;  // the two cases apart on one floor
        Rigidbody* body = unit("Unit", {x, 0, 0});
        GameObject* hand = rt.createObject("Hand", body->transform());
        hand->transform()->setLocalPosition({0.8f, 1, 0});
        auto* sensor = hand->addComponent<SphereCollider>();
        sensor->radius = 0.2f;
        sensor->isTrigger = true;
        // Added before the log, so that it is the first on the hand to hear the enter. The other
        // way round, the log would rightly hold one call.
        auto* destroyer = hand->addComponent<DestroysOnEnter>();
        // The cast gives both branches a common type, since a GameObject pointer and a
        // SphereCollider pointer do not convert to each other.
        destroyer->target = wholeObject ? static_cast<Object*>(hand) : sensor;
        auto* handLog = hand->addComponent<ContactLog>();
        auto* bodyLog = body->gameObject()->addComponent<ContactLog>();
        // The raw pointers dangle after the destruction and cannot be tested. These handles turn
        // false instead, which is what the checks after the steps read.
        Ref<GameObject> handHandle(hand);
        Ref<SphereCollider> sensorHandle(sensor);
        box("Target", {x + 1.5f, 1, 0}, {1, 1, 1});
        step(3);
        EXPECT_FALSE(sensorHandle);
        EXPECT_EQ(bool(handHandle), !wholeObject);
        // With the whole hand destroyed its log is gone too, so it may be read only in the other
        // case.
        if (!wholeObject) {
            EXPECT_EQ(handLog->count("trigger"), 0);
        }
        // The unit also touches the floor, but that is logged as a collision and does not match
        // the prefix.
        EXPECT_EQ(bodyLog->count("trigger"), 0);
    }
}

TEST_F(ContactEventsTest, DisabledColliderLeavesWithoutAnExit) {
    floor();
    BoxCollider* zone = box("Zone", {0, 1, 0}, {2, 2, 2});
    zone->isTrigger = true;
    auto* zoneLog = zone->gameObject()->addComponent<ContactLog>();
    Rigidbody* body = unit("Visitor", {0, 0, 0});
    step(3);
    ASSERT_EQ(zoneLog->count("trigger enter"), 1);
    body->getComponent<CapsuleCollider>()->setEnabled(false);
    step(3);
    EXPECT_EQ(zoneLog->count("trigger exit"), 0);
    // Read after the steps with the collider off, so the comparison at the end covers only the
    // step in which it is on again. That step must add an enter and no stay.
    int stays = zoneLog->count("trigger stay");
    // Enabled again while inside, it enters afresh.
    body->getComponent<CapsuleCollider>()->setEnabled(true);
    step();
    EXPECT_EQ(zoneLog->count("trigger enter"), 2);
    EXPECT_EQ(zoneLog->count("trigger stay"), stays);
}

TEST_F(ContactEventsTest, NoContactsForBodiesThatDoNotDetectOrIgnoredLayers) {
    BoxCollider* ground = floor();
    auto* groundLog = ground->gameObject()->addComponent<ContactLog>();
    // Wide enough, from -10 to 10 in x, to hold both units. Each is kept from it by a different
    // rule: the ghost by its body's setting, the other by its layer.
    BoxCollider* zone = box("Zone", {0, 1, 0}, {20, 2, 2});
    zone->isTrigger = true;
    zone->gameObject()->layer = 12;
    auto* zoneLog = zone->gameObject()->addComponent<ContactLog>();
    Rigidbody* ghost = unit("Ghost", {0, 0, 0});
    ghost->detectCollisions = false;
    unit("Ignored", {5, 0, 0}, 9);
    world().ignoreLayerCollision(9, 12);
    step(5);
    EXPECT_EQ(groundLog->count("collision enter Ghost"), 0);
    // Ignoring applies to the pair of layers 9 and 12, so the unit on layer 9 still lands on the
    // floor.
    EXPECT_EQ(groundLog->count("collision enter Ignored"), 1);
    EXPECT_TRUE(zoneLog->calls.empty());
}

TEST_F(ContactEventsTest, TriggersNeedABodyOnOneSideAndAKinematicOneWillDo) {
    // Crate and StaticZone overlap but neither has a body, so that pair stays silent. The sensor
    // overlaps both and supplies the body that each of its pairs needs.
    box("Crate", {0, 0.5f, 0}, {1, 1, 1});
    BoxCollider* staticZone = box("StaticZone", {0, 0.5f, 0}, {2, 2, 2});
    staticZone->isTrigger = true;
    auto* staticLog = staticZone->gameObject()->addComponent<ContactLog>();
    Rigidbody* sensor = unit("Sensor", {0, 0, 0});
    sensor->isKinematic = true;
    sensor->getComponent<CapsuleCollider>()->isTrigger = true;
    auto* sensorLog = sensor->gameObject()->addComponent<ContactLog>();
    step(2);
    EXPECT_EQ(sensorLog->count("trigger enter Crate"), 1);
    EXPECT_EQ(sensorLog->count("trigger enter StaticZone"), 1) << "two triggers meet too";
    EXPECT_EQ(staticLog->count("trigger enter Crate"), 0) << "nothing moves either of them";
    EXPECT_EQ(sensorLog->count("collision"), 0);
}

TEST_F(ContactEventsTest, FastProjectileTriggersWhatItFliesThrough) {
    Rigidbody* target = unit("Target", {3, 0, 0});
    target->isKinematic = true;
    auto* targetLog = target->gameObject()->addComponent<ContactLog>();
    GameObject* bullet = rt.createObject("Bullet");
    bullet->transform()->setPosition({0, 1, 0});
    auto* sphere = bullet->addComponent<SphereCollider>();
    sphere->radius = 0.05f;
    sphere->isTrigger = true;
    Rigidbody* body = bullet->addComponent<Rigidbody>();
    body->useGravity = false;
    body->setVelocity({60, 0, 0});  // 1.2 m a step: no step ends inside the target
    step(6);
    // Six steps of 1.2 bring it to 7.2, well clear of the target, so the exit has had time to be
    // told as well.
    EXPECT_GT(body->position().x, 6.0f);
    EXPECT_EQ(targetLog->count("trigger enter Bullet"), 1);
    EXPECT_EQ(targetLog->count("trigger exit Bullet"), 1);
}

TEST_F(ContactEventsTest, BarrierTurnedIntoATriggerEndsTheContactAndEnters) {
    floor();
    BoxCollider* barrier = box("Barrier", {1, 1, 0}, {0.4f, 2, 10});
    auto* log = barrier->gameObject()->addComponent<ContactLog>();
    Rigidbody* body = unit("Walker", {0, 0, 0});
    // At 0.04 a step these 20 steps would cover 0.8, more than the 0.3 that is free. The speed is
    // set anew each step because the barrier takes it away.
    for (int i = 0; i < 20; ++i) {
        body->setVelocity({2, body->velocity().y, 0});
        step();
    }
    // The barrier's near face is at 1 - 0.2 = 0.8 and the walker reaches 0.5 ahead, so its centre
    // stops at 0.3.
    EXPECT_NEAR(body->position().x, 0.3f, 1e-3f);
    EXPECT_EQ(log->count("collision enter Walker"), 1);
    barrier->isTrigger = true;
    for (int i = 0; i < 20; ++i) {
        body->setVelocity({2, body->velocity().y, 0});
        step();
    }
    EXPECT_GT(body->position().x, 1.0f) << "walks on through";
    // From 0.3 the walker gets to about 1.1, still short of the 1.7 where it would leave the
    // barrier, so the list ends with a stay and has no trigger exit.
    EXPECT_EQ(folded(log->calls),
              (std::vector<std::string>{"collision enter Walker", "collision stay Walker",
                                        "collision exit Walker", "trigger enter Walker",
                                        "trigger stay Walker"}));
}

TEST_F(ContactEventsTest, CallbackDestroyingTheOtherObjectIsSafe) {
    floor();
    BoxCollider* zone = box("Zone", {0, 1, 0}, {2, 2, 2});
    zone->isTrigger = true;

    struct Destroyer : Component {
        void onTriggerEnter(Collider& other) override {
            runtime().destroyImmediate(other.gameObject());
        }
    };
    zone->gameObject()->addComponent<Destroyer>();
    Rigidbody* visitor = unit("Visitor", {0, 0, 0});
    visitor->gameObject()->addComponent<ContactLog>();
    Ref<GameObject> handle(visitor->gameObject());
    // The visitor stands on the floor as well, so it is destroyed while it takes part in more than
    // one contact, and the world must be able to go on stepping without it.
    step(3);
    EXPECT_FALSE(handle);
}

TEST_F(ContactEventsTest, AColliderSwitchedOffByACallbackHearsAndCausesNoMoreThatStep) {
    // A catcher snatches what enters it: from then on the caught thing neither hears of this
    // contact nor of any other in the step, and nothing else hears of it.
    floor();
    struct Catcher : Component {
        ContactLog* visitorLog = nullptr;
        size_t heardBeforeCaught = 0;
        bool caught = false;
        void onTriggerEnter(Collider& other) override {
            // Notes how much the visitor had heard at the moment it was caught. The check after
            // the step compares against this, so it holds whichever side of the contact is told
            // first.
            heardBeforeCaught = visitorLog->calls.size();
            caught = true;
            other.setEnabled(false);
        }
    };
    Rigidbody* visitor = unit("Visitor", {0, 0, 0});
    auto* visitorLog = visitor->gameObject()->addComponent<ContactLog>();
    // Runs the scene with the two zones created in either order, so that the catch can come before
    // or after the bystander's contact.
    for (const char* first : {"Catcher first", "Catcher second"}) {
        SCOPED_TRACE(first);
        // The catcher of the previous round left the collider off. In the first round this changes
        // nothing.
        visitor->gameObject()->getComponent<CapsuleCollider>()->setEnabled(true);
        visitorLog->calls.clear();
        std::vector<GameObject*> zones;
        auto addCatcher = [&] {
            BoxCollider* zone = box("Catcher", {0, 1, 0}, {2, 2, 2});
            zone->isTrigger = true;
            zones.push_back(zone->gameObject());
            auto* c = zone->gameObject()->addComponent<Catcher>();
            c->visitorLog = visitorLog;
            return c;
        };
        auto addBystander = [&] {
            BoxCollider* zone = box("Bystander", {0, 1, 0}, {2, 2, 2});
            zone->isTrigger = true;
            zones.push_back(zone->gameObject());
            return zone->gameObject()->addComponent<ContactLog>();
        };
        Catcher* catcher = nullptr;
        ContactLog* bystander = nullptr;
        if (std::string(first) == "Catcher first") {
            catcher = addCatcher();
            bystander = addBystander();
        } else {
            bystander = addBystander();
            catcher = addCatcher();
        }
        step(1);
        ASSERT_TRUE(catcher->caught);
        EXPECT_EQ(visitorLog->calls.size(), catcher->heardBeforeCaught);
        // Either both counts are 0, when the catch came first, or both are 1. The bystander is
        // counted over all trigger calls, so a stray stay or exit would upset the balance too.
        EXPECT_EQ(bystander->count("trigger"), visitorLog->count("trigger enter Bystander"))
            << "the bystander hears only of a contact the visitor was told of before";
        // Takes the zones and their listeners away and runs one step without them, so the next
        // round starts with no contact left over. The catcher and bystander pointers are dead from
        // here on.
        for (GameObject* z : zones)
            rt.destroyImmediate(z);
        step(1);
    }
}

}  // namespace
}  // namespace qv::test
