/*
 * Checks the life cycle of game objects and their components, and the searches that find them,
 * against a real Runtime. Most tests build a few objects, drive frames with tick or run, and
 * compare the callbacks that Recorder wrote into the shared journal with an exact expected order.
 * The journal is cleared between phases, so each comparison covers just the step before it. The
 * tag and type searches are tested differently: long random sequences of changes are made, and
 * after each one the search result is compared with a plain walk over the objects.
 */
#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "tests/core/recorder.h"

using namespace qv;
using qvtest::journal;
using qvtest::recorded;
using qvtest::Recorder;
using Journal = std::vector<std::string>;

// The journal is a static shared by the whole process, so SetUp empties it or entries of an
// earlier test would leak in. The Runtime is a member, and gtest builds a new fixture for each
// test, so objects never carry over.
class ObjectsTest : public ::testing::Test {
  protected:
    void SetUp() override { journal().clear(); }
    Runtime rt;
};

TEST_F(ObjectsTest, NewObjectGetsAwakeAndOnEnableAtOnceAndStartBeforeFirstUpdate) {
    recorded(rt, "a");
    // No tick has run yet, so both entries come from inside addComponent.
    EXPECT_EQ(journal(), (Journal{"a.awake", "a.onEnable"}));
    journal().clear();
    rt.tick(0.02f);  // exactly one physics step
    EXPECT_EQ(journal(), (Journal{"a.start", "a.fixedUpdate", "a.update", "a.lateUpdate"}));
}

TEST_F(ObjectsTest, DeactivatingParentDisablesChildrenAndReactivatingEnablesWithoutAwake) {
    auto* parent = recorded(rt, "p");
    recorded(rt, "c", parent->transform());
    // This frame gets start out of the way, so later journals show activation effects alone.
    rt.tick();
    journal().clear();

    parent->setActive(false);
    // The callbacks arrive inside setActive, without a tick, and the parent comes before its
    // child.
    EXPECT_EQ(journal(), (Journal{"p.onDisable", "c.onDisable"}));
    journal().clear();
    rt.tick();
    EXPECT_TRUE(journal().empty()) << "inactive objects get no updates";

    parent->setActive(true);
    EXPECT_EQ(journal(), (Journal{"p.onEnable", "c.onEnable"}));
}

TEST_F(ObjectsTest, ChildOfInactiveParentWakesOnlyWhenParentActivates) {
    auto* parent = rt.createObject("p");
    // The parent carries no recorder, so every entry in this test belongs to the child.
    parent->setActive(false);
    recorded(rt, "c", parent->transform());
    EXPECT_TRUE(journal().empty());
    parent->setActive(true);
    EXPECT_EQ(journal(), (Journal{"c.awake", "c.onEnable"}));
}

// Adds a recorder to its own object from inside update.
class Spawner : public Behaviour {
  public:
    // Limits the spawning to one Recorder. Without it the second frame would add another one, and
    // its awake and onEnable would show up in the second journal.
    bool done = false;
    void update() override {
        if (done) return;
        done = true;
        gameObject()->addComponent<Recorder>();
        journal().push_back("spawned");
    }
    static void describe(TypeBuilder<Spawner>& t) { t.base<Behaviour>(); }
};

TEST_F(ObjectsTest, ComponentAddedInsideCallbackJoinsFromNextPass) {
    auto* go = rt.createObject("s");
    go->addComponent<Spawner>();
    // 0.005 s is a quarter of the 0.02 s that gives one physics step, and both ticks together
    // reach 0.01 s, so no fixedUpdate entry appears in either journal.
    rt.tick(0.005f);
    // Awake and onEnable run inside addComponent; its first update waits for the next frame.
    EXPECT_EQ(journal(), (Journal{"s.awake", "s.onEnable", "spawned"}));
    journal().clear();
    rt.tick(0.005f);
    EXPECT_EQ(journal(), (Journal{"s.start", "s.update", "s.lateUpdate"}));
}

TEST_F(ObjectsTest, DisabledBehaviourGetsNoUpdatesButStillAwakes) {
    // The object has to be dormant: on an awake one, addComponent would run onEnable before
    // setEnabled(false) could be called.
    auto* go = rt.createDormant("d");
    go->addComponent<Recorder>();
    go->getComponent<Recorder>()->setEnabled(false);
    rt.wake(*go);
    rt.tick();
    // Waking runs awake in spite of the disabled flag, but onEnable, start and the updates are all
    // held back.
    EXPECT_EQ(journal(), (Journal{"d.awake"}));
}

TEST_F(ObjectsTest, DestroyHappensAtEndOfFrameAndHandlesBecomeNull) {
    auto* go = recorded(rt, "x");
    Ref<GameObject> handle(go);
    Ref<Recorder> comp(go->getComponent<Recorder>());
    // Runs start now, so that the journal of the frame under test holds updates and teardown only.
    rt.tick(0.005f);
    journal().clear();
    rt.destroy(go);
    EXPECT_TRUE(handle) << "still there until the end of the frame";
    // The destroy was asked for between frames, so the object still gets its full update pass
    // here. onDisable and onDestroy follow lateUpdate.
    rt.tick(0.005f);
    EXPECT_EQ(journal(), (Journal{"x.update", "x.lateUpdate", "x.onDisable", "x.onDestroy"}));
    EXPECT_FALSE(handle);
    EXPECT_FALSE(comp);
    EXPECT_EQ(rt.find("x"), nullptr);
}

TEST_F(ObjectsTest, DelayedDestroyWaitsForGameTime) {
    auto* go = rt.createObject("x");
    Ref<GameObject> handle(go);
    // Half a game second is 30 frames at 60 fps. The 60 frozen frames count for nothing, 29 frames
    // (about 0.483 s) are too few, and 31 (about 0.517 s) are enough. Staying one frame clear of
    // 30 on both sides keeps float rounding out of the result.
    rt.destroy(go, 0.5f);
    rt.setTimeScale(0);
    rt.run(60);
    EXPECT_TRUE(handle) << "frozen game time does not run the delay";
    rt.setTimeScale(1);
    rt.run(29);
    EXPECT_TRUE(handle);
    rt.run(2);
    EXPECT_FALSE(handle);
}

TEST_F(ObjectsTest, DestroyingParentDestroysChildren) {
    auto* p = rt.createObject("p");
    Ref<GameObject> child(rt.createObject("c", p->transform()));
    rt.destroy(p);
    rt.tick();
    EXPECT_FALSE(child);
    // The handle shows the child is gone; the empty list shows that neither object is still
    // registered with the runtime.
    EXPECT_TRUE(rt.allObjects().empty());
}

// Holds a handle to its sibling, for instantiate's remapping.
class Linker : public Behaviour {
  public:
    Ref<GameObject> target;
    Ref<Recorder> recorder;
    int value = 0;
    // Names all three fields that the test later reads back from the copy.
    static void describe(TypeBuilder<Linker>& t) {
        t.base<Behaviour>();
        t.field("target", &Linker::target)
            .field("recorder", &Linker::recorder)
            .field("value", &Linker::value);
    }
};

TEST_F(ObjectsTest, InstantiateCopiesTreeFieldsAndRemapsInnerHandles) {
    types().addComponent<Recorder>("Recorder");
    types().addComponent<Linker>("Linker");
    auto* outside = rt.createObject("outside");
    // Dormancy covers the subtree: the Recorder added to the child below writes nothing, because
    // its root is asleep.
    auto* tmpl = rt.createDormant("enemy");
    tmpl->tag = "Enemy";
    auto* hand = rt.createObject("hand", tmpl->transform());
    hand->addComponent<Recorder>();
    auto* link = tmpl->addComponent<Linker>();
    // Both handles point inside the template's tree, one at an object and one at a component, so
    // the copy must point at its own hand instead.
    link->target = hand;
    link->recorder = hand->getComponent<Recorder>();
    link->value = 7;
    auto* outerLink = hand->addComponent<Linker>();
    // This handle leads out of the tree. There is no copied counterpart for it, so it has to keep
    // its target.
    outerLink->target = outside;
    EXPECT_TRUE(journal().empty()) << "templates never wake";
    EXPECT_EQ(rt.findWithTag("Enemy"), nullptr);

    GameObject* copy = rt.instantiate(*tmpl, Vec3{2, 0, 0}, Quat::identity());
    // The copy wakes inside instantiate. Only the hand has a Recorder, hence two entries and none
    // for the root.
    EXPECT_EQ(journal(), (Journal{"hand.awake", "hand.onEnable"}));
    // Template and copy carry the same tag, but the dormant template is skipped, so the copy is
    // the one match.
    EXPECT_EQ(rt.findWithTag("Enemy"), copy);
    EXPECT_EQ(copy->transform()->position(), (Vec3{2, 0, 0}));
    auto* copiedLink = copy->getComponent<Linker>();
    EXPECT_EQ(copiedLink->value, 7);
    GameObject* copiedHand = copy->transform()->find("hand")->gameObject();
    EXPECT_EQ(copiedLink->target.get(), copiedHand);
    EXPECT_EQ(copiedLink->recorder.get(), copiedHand->getComponent<Recorder>());
    EXPECT_EQ(copiedHand->getComponent<Linker>()->target.get(), outside)
        << "handles out of the tree stay";
}

// Looks for another object by name when it wakes.
class Seeker : public Behaviour {
  public:
    std::string wanted;
    bool found = false;
    // Takes a snapshot at the moment of waking: found tells whether the other object could already
    // be seen then, not whether it can be seen later.
    void awake() override { found = runtime().find(wanted) != nullptr; }
    static void describe(TypeBuilder<Seeker>& t) { t.base<Behaviour>(); }
};

TEST_F(ObjectsTest, DormantCopiesWakeTogetherSoEachFindsTheOthers) {
    types().addComponent<Recorder>("Recorder");
    auto* tmpl = rt.createDormant("enemy");
    rt.createObject("hand", tmpl->transform())->addComponent<Recorder>();
    GameObject* copy = rt.instantiateDormant(*tmpl);
    EXPECT_TRUE(journal().empty()) << "a dormant copy at the root stays asleep";
    EXPECT_EQ(copy->transform()->parent(), nullptr);
    EXPECT_EQ(rt.find("enemy"), nullptr);

    auto* first = rt.createDormant("first");
    // The seeker is added to a dormant object because awake reads wanted, which therefore has to
    // be set before the wake.
    auto* seeker = first->addComponent<Seeker>();
    seeker->wanted = "enemy/hand";
    // The order matters for the test: first stands before copy, so its awake can find "enemy/hand"
    // only if copy is already active by then.
    rt.wake({first, copy});
    EXPECT_TRUE(seeker->found) << "later roots are awake before the first awake runs";
    EXPECT_EQ(journal(), (Journal{"hand.awake", "hand.onEnable"}));
    EXPECT_EQ(rt.find("enemy/hand"), copy->transform()->find("hand")->gameObject());
}

TEST_F(ObjectsTest, FindsSkipInactiveAndFollowCreationOrder) {
    auto* a = rt.createObject("a");
    auto* b = rt.createObject("b");
    auto* c = rt.createObject("c", b->transform());
    a->tag = b->tag = c->tag = "Enemy";
    EXPECT_EQ(rt.findWithTag("Enemy"), a);
    a->setActive(false);
    // With a inactive the result is b, then c. The child counts like a root and comes in creation
    // order.
    EXPECT_EQ(rt.findGameObjectsWithTag("Enemy"), (std::vector<GameObject*>{b, c}));
    EXPECT_EQ(rt.find("b/c"), c);
    EXPECT_EQ(rt.find("a"), nullptr);
    // The search upwards begins at the object itself, so c finds its own Transform and not b's.
    EXPECT_EQ(c->getComponentInParent<Transform>(), c->transform());
}

// The tag searches keep up with objects made, copied, re-tagged, deactivated and destroyed
// (a parent with tagged children too): always what a walk over every object in creation order
// finds.
TEST_F(ObjectsTest, TagSearchesFollowEveryChangeOfTagsAndObjects) {
    const std::vector<std::string> tags = {"Enemy", "Player", "dead", "Untagged"};
    auto walk = [&](const std::string& tag) {
        std::vector<GameObject*> out;
        for (GameObject* go : rt.allObjects())
            if (go->tag == tag && go->activeInHierarchy()) out.push_back(go);
        return out;
    };
    // Handles instead of pointers, because destroying a parent also destroys children listed here.
    // Their handles turn null and are swept out at the start of the next step.
    std::vector<Ref<GameObject>> made;
    // The fixed seed repeats the same sequence on each run, so a failing step number can be
    // reproduced.
    qv::Random random(12345);
    // The result serves as an index and as a switch value, so the upper end has to be exclusive:
    // next(5) gives 0 to 4. Callers keep n above zero by checking for an empty list first.
    auto next = [&](size_t n) { return static_cast<size_t>(random.range(0, static_cast<int>(n))); };
    for (int step = 0; step < 400; ++step) {
        std::erase_if(made, [](const Ref<GameObject>& r) { return !r; });
        // Null while nothing is alive, as in the first step. Each case except creation does
        // nothing then.
        GameObject* some = made.empty() ? nullptr : made[next(made.size())].get();
        switch (next(5)) {
            case 0:
                made.emplace_back(
                    rt.createObject("o", some && next(2) ? some->transform() : nullptr));
                break;
            case 1:
                if (some) some->tag = tags[next(tags.size())];
                break;
            case 2:
                // Flips the object's own flag. A child that is switched on under an inactive
                // parent stays out of the results, because walk tests activeInHierarchy.
                if (some) some->setActive(!some->activeSelf());
                break;
            case 3:
                // The immediate form is needed: the loop never ticks, so a destroy put off to the
                // end of the frame would not happen.
                if (some) rt.destroyImmediate(some);
                break;
            case 4:
                // Copies the whole subtree but lists just its root. Copied children are never
                // picked directly, yet they count in the searches and go when their root is
                // destroyed.
                if (some) made.emplace_back(rt.instantiate(*some));
                break;
        }
        for (const std::string& tag : tags) {
            ASSERT_EQ(rt.findGameObjectsWithTag(tag), walk(tag)) << tag << " at step " << step;
            const auto all = walk(tag);
            // The single search must give the first element of the full result, or null when there
            // is none.
            ASSERT_EQ(rt.findWithTag(tag), all.empty() ? nullptr : all.front()) << tag;
        }
    }
}

namespace {
// A common base that is not registered itself, while both derived types name Behaviour as their
// base. A search for Kind must still return KindA and KindB mixed in object order.
struct Kind : Behaviour {};
struct KindA : Kind {
    static void describe(TypeBuilder<KindA>& t) { t.base<Behaviour>(); }
};
struct KindB : Kind {
    static void describe(TypeBuilder<KindB>& t) { t.base<Behaviour>(); }
};
}  // namespace

// The type searches keep up with components added to new and old objects, components and
// objects destroyed and objects deactivated: always what a walk over every object in creation
// order, then over its components, finds.
TEST_F(ObjectsTest, TypeSearchesFollowEveryChangeOfComponentsAndObjects) {
    types().addComponent<KindA>("KindA");
    types().addComponent<KindB>("KindB");
    // The pointer parameter serves only to deduce T, which is why callers pass a typed null. It is
    // never read.
    auto walk = [&]<class T>(T*) {
        std::vector<T*> out;
        for (GameObject* go : rt.allObjects())
            if (go->activeInHierarchy())
                for (T* c : go->getComponents<T>())
                    out.push_back(c);
        return out;
    };
    std::vector<Ref<GameObject>> made;
    qv::Random random(777);
    auto next = [&](size_t n) { return static_cast<size_t>(random.range(0, static_cast<int>(n))); };
    for (int step = 0; step < 400; ++step) {
        std::erase_if(made, [](const Ref<GameObject>& r) { return !r; });
        GameObject* some = made.empty() ? nullptr : made[next(made.size())].get();
        switch (next(6)) {
            case 0:
                made.emplace_back(
                    rt.createObject("o", some && next(2) ? some->transform() : nullptr));
                break;
            case 1:  // often onto an object older than the newest components
                // The casts to void give both branches the same type, as the conditional operator
                // requires.
                if (some)
                    next(2) ? (void)some->addComponent<KindA>() : (void)some->addComponent<KindB>();
                break;
            case 2:
                if (some) {
                    // Asks by the common base, so the component removed can be of either kind and
                    // at any place among them.
                    auto kinds = some->getComponents<Kind>();
                    if (!kinds.empty()) rt.destroyImmediate(kinds[next(kinds.size())]);
                }
                break;
            case 3:
                if (some) some->setActive(!some->activeSelf());
                break;
            case 4:
                // A third of a one in six case, so an object is destroyed in about one step of 18.
                // That lets trees and component lists grow between removals.
                if (some && next(3) == 0) rt.destroyImmediate(some);
                break;
            case 5:
                if (some) made.emplace_back(rt.instantiate(*some));
                break;
        }
        ASSERT_EQ(rt.findObjectsOfType<KindA>(), walk(static_cast<KindA*>(nullptr))) << step;
        ASSERT_EQ(rt.findObjectsOfType<Kind>(), walk(static_cast<Kind*>(nullptr))) << step;
        const auto b = walk(static_cast<KindB*>(nullptr));
        ASSERT_EQ(rt.findObjectOfType<KindB>(), b.empty() ? nullptr : b.front()) << step;
    }
}

TEST_F(ObjectsTest, ComponentLookupsInChildrenAndParents) {
    auto* root = rt.createObject("root");
    auto* mid = rt.createObject("mid", root->transform());
    auto* leaf = recorded(rt, "leaf", mid->transform());
    // The leaf sits two levels down, so the search has to go deeper than direct children.
    EXPECT_EQ(root->getComponentInChildren<Recorder>(), leaf->getComponent<Recorder>());
    mid->setActive(false);
    // The leaf's own flag is still on; the inactive object between hides it. Passing true includes
    // such objects.
    EXPECT_EQ(root->getComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root->getComponentInChildren<Recorder>(true), leaf->getComponent<Recorder>());
    EXPECT_EQ(leaf->getComponentInParent<Transform>(), leaf->transform());
    // Three, because root counts itself along with mid and leaf.
    EXPECT_EQ(root->getComponentsInChildren<Transform>(true).size(), 3u);
}

TEST_F(ObjectsTest, SceneChangeKeepsObjectsMarkedToSurvive) {
    rt.beginScene("first");
    auto* kept = rt.createObject("kept");
    rt.keepAcrossLoads(*kept);
    Ref<GameObject> keptRef(kept);
    Ref<GameObject> gone(recorded(rt, "gone"));
    journal().clear();
    rt.beginScene("second");
    EXPECT_TRUE(keptRef);
    // No tick lies between the two scenes, so the unmarked object is destroyed inside beginScene.
    EXPECT_FALSE(gone);
    EXPECT_EQ(journal(), (Journal{"gone.onDisable", "gone.onDestroy"}));
    EXPECT_EQ(rt.activeSceneName(), "second");
}

TEST_F(ObjectsTest, TransformHierarchyAndLookAt) {
    auto* p = rt.createObject("p");
    auto* c = rt.createObject("c");
    p->transform()->setPosition({1, 0, 0});
    p->transform()->setRotation(Quat::euler(0, 90, 0));
    c->transform()->setPosition({1, 0, 1});
    // Re-parenting keeps the world pose. The child is offset from the parent by (0, 0, 1) in the
    // world; under a parent turned 90 degrees about y that becomes x = -1 locally, while world z
    // stays 1.
    c->transform()->setParent(p->transform());
    EXPECT_NEAR(c->transform()->position().z, 1, 1e-5);
    EXPECT_NEAR(c->transform()->localPosition().x, -1, 1e-5) << "world pose kept";
    p->transform()->translate({0, 2, 0});
    EXPECT_NEAR(c->transform()->position().y, 2, 1e-5);
    EXPECT_FALSE(p->transform()->setParent(c->transform())) << "no cycles";

    // The child now stands at (1, 2, 1), so the target lies straight along world z. A forward z of
    // 1 shows that lookAt works in world space and allows for the parent's turn.
    c->transform()->lookAt(Vec3{1, 2, 10});
    Vec3 f = c->transform()->forward();
    EXPECT_NEAR(f.z, 1, 1e-4);
}
