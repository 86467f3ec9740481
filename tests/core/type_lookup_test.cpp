// Lookups by type: componentCast answers what a dynamic_cast would, from a table per type
// filled as types are met; systems are found by type; finding components by type keeps the
// order a scan of every object would give.
#include <gtest/gtest.h>

#include "engine/core/behaviour.h"
#include "engine/core/component_cast.h"
#include "engine/core/runtime.h"
#include "engine/core/system.h"

namespace {

using namespace qv;

// Not related to Component, so reaching it from a Component pointer is a cast across the class,
// which has to move the pointer to the right base part.
class Pressable {
  public:
    virtual ~Pressable() = default;
    virtual int press() = 0;
};

class Draggable {
  public:
    virtual ~Draggable() = default;
    virtual int drag() = 0;
};

// Has neither interface, so the casts to both must give null.
class Plain : public Behaviour {};

// The interfaces sit at different places inside the two classes below.
class Button : public Behaviour, public Pressable {
  public:
    int press() override { return 1; }
};

// Draggable comes first here, which places Pressable elsewhere than in Button. drag returns twice
// the value, so a call that lands on the wrong interface shows in the number.
class Stick : public Behaviour, public Draggable, public Pressable {
  public:
    int value = 7;
    int press() override { return value; }
    int drag() override { return value * 2; }
};

// Has both interfaces only by way of Stick, so a lookup has to see through more than one level of
// bases.
class BigStick : public Stick {};

TEST(ComponentCastTest, FindsClassesAndInterfacesAsDynamicCastDoes) {
    Runtime rt;
    GameObject* go = rt.createObject("o");
    go->addComponent<Plain>();
    go->addComponent<Button>();
    go->addComponent<BigStick>()->value = 5;
    go->addComponent<Stick>()->value = 3;
    // Ask twice: the first answer fills the tables, the second reads them.
    for (int round = 0; round < 2; ++round) {
        for (auto& c : go->components()) {
            EXPECT_EQ(componentCast<Pressable>(c.get()), dynamic_cast<Pressable*>(c.get()));
            EXPECT_EQ(componentCast<Draggable>(c.get()), dynamic_cast<Draggable*>(c.get()));
            EXPECT_EQ(componentCast<Stick>(c.get()), dynamic_cast<Stick*>(c.get()));
            EXPECT_EQ(componentCast<Behaviour>(c.get()), dynamic_cast<Behaviour*>(c.get()));
        }
        std::vector<int> presses;
        for (auto* p : go->getComponents<Pressable>())
            presses.push_back(p->press());
        // Component order: the Button gives 1, the BigStick 5 and the Stick 3.
        EXPECT_EQ(presses, (std::vector<int>{1, 5, 3}));
        ASSERT_NE(go->getComponent<Draggable>(), nullptr);
        // The first Draggable is the BigStick with value 5, hence 10.
        EXPECT_EQ(go->getComponent<Draggable>()->drag(), 10);
        EXPECT_EQ(go->getComponent<BigStick>()->value, 5);
        EXPECT_EQ(go->getComponents<Stick>().size(), 2u);
        // Plain was added first yet stands at index 1, because a new object already has a
        // component at index 0.
        EXPECT_EQ(go->getComponent<Plain>(), go->components()[1].get());
    }
    EXPECT_EQ(componentCast<Plain>(static_cast<Component*>(nullptr)), nullptr);
}

template <int N>
class Numbered : public Behaviour {};

// The object keeps the type numbers of its first components beside their list: a search must
// find the same components before and past those, and after components leave.
TEST(ComponentCastTest, SearchesFindTheSameComponentsWhereverTheyStandAndAfterRemovals) {
    Runtime rt;
    GameObject* go = rt.createObject("o");
    // Elements of a braced list are evaluated from left to right, so the components are added in
    // index order and numbered[i] matches Numbered<i>.
    std::vector<Component*> numbered{
        go->addComponent<Numbered<0>>(), go->addComponent<Numbered<1>>(),
        go->addComponent<Numbered<2>>(), go->addComponent<Numbered<3>>(),
        go->addComponent<Numbered<4>>(), go->addComponent<Numbered<5>>(),
        go->addComponent<Numbered<6>>(), go->addComponent<Numbered<7>>(),
        go->addComponent<Numbered<8>>(), go->addComponent<Numbered<9>>()};
    Stick* late = go->addComponent<Stick>();
    // Skips Numbered<2>, which is removed later, so the same checks hold before and after the
    // removals. The search for Behaviour is compared with a list built by dynamic_cast.
    auto expectFound = [&] {
        EXPECT_EQ(go->getComponent<Numbered<0>>(), numbered[0]);
        EXPECT_EQ(go->getComponent<Numbered<1>>(), numbered[1]);
        EXPECT_EQ(go->getComponent<Numbered<6>>(), numbered[6]);
        EXPECT_EQ(go->getComponent<Numbered<7>>(), numbered[7]);
        EXPECT_EQ(go->getComponent<Numbered<8>>(), numbered[8]);
        EXPECT_EQ(go->getComponent<Numbered<9>>(), numbered[9]);
        EXPECT_EQ(go->getComponent<Pressable>(), static_cast<Pressable*>(late));
        std::vector<Behaviour*> all;
        for (auto& c : go->components())
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) all.push_back(b);
        EXPECT_EQ(go->getComponents<Behaviour>(), all);
    };
    for (int round = 0; round < 2; ++round)
        expectFound();
    // One is taken from the middle and one from near the front, so the components behind them move
    // up and any numbers kept beside the list must move with them.
    rt.destroyImmediate(numbered[2]);
    rt.destroyImmediate(numbered[0]);
    EXPECT_EQ(go->getComponent<Numbered<2>>(), nullptr);
    EXPECT_EQ(go->getComponent<Numbered<0>>(), nullptr);
    // The new component goes to the end of the list, so the same type is now found at the other
    // end.
    numbered[0] = go->addComponent<Numbered<0>>();
    expectFound();
    EXPECT_EQ(go->components().back().get(), numbered[0]);
}

TEST(ComponentCastTest, AComponentNotOnAnObjectIsStillCastRightly) {
    Stick loose;
    // Zero is the number of a component that was never put on an object. The casts below must
    // still be right without a number of its own to look up.
    EXPECT_EQ(loose.typeNumber(), 0u);
    EXPECT_EQ(componentCast<Pressable>(&loose), static_cast<Pressable*>(&loose));
    EXPECT_EQ(componentCast<Button>(&loose), nullptr);
}

class TallySystem : public System {
  public:
    static constexpr SystemOrder kOrder = SystemOrder::Application;
};
// Takes kOrder over from its base, and adds nothing but a distinct type.
class LoudTallySystem : public TallySystem {};

TEST(ComponentCastTest, SystemsAreFoundByTheirTypeAndByABaseType) {
    Runtime rt;
    // This miss must not stick: the same question has to find the system once it is added.
    EXPECT_EQ(rt.system<TallySystem>(), nullptr);
    auto& loud = rt.addSystem<LoudTallySystem>();
    EXPECT_EQ(rt.system<LoudTallySystem>(), &loud);
    EXPECT_EQ(rt.system<TallySystem>(), &loud) << "a base type finds the derived system";
    EXPECT_EQ(rt.system<TallySystem>(), &loud);
    Runtime other;
    EXPECT_EQ(other.system<LoudTallySystem>(), nullptr) << "each runtime has its own systems";
}

TEST(ComponentCastTest, FindingByTypeGivesObjectOrderThenComponentOrder) {
    Runtime rt;
    GameObject* a = rt.createObject("a");
    GameObject* b = rt.createObject("b");
    // Child of the first object but created third, so creation order and tree order differ.
    GameObject* c = rt.createObject("c", a->transform());
    c->addComponent<Button>();
    b->addComponent<Stick>()->value = 1;
    a->addComponent<Stick>()->value = 2;  // added last, on the first object
    b->addComponent<BigStick>()->value = 3;
    GameObject* d = rt.createObject("d");
    d->addComponent<Stick>()->value = 4;
    auto values = [&] {
        std::vector<int> out;
        for (auto* s : rt.findObjectsOfType<Stick>())
            out.push_back(s->value);
        return out;
    };
    // a gives 2, b gives 1 and 3, d gives 4. The order in which components were added would have
    // given 1, 2, 3, 4.
    EXPECT_EQ(values(), (std::vector<int>{2, 1, 3, 4}));
    // The four sticks and the Button on c.
    EXPECT_EQ(rt.findObjectsOfType<Pressable>().size(), 5u);
    EXPECT_EQ(rt.findObjectOfType<Stick>()->value, 2);

    b->setActive(false);
    EXPECT_EQ(values(), (std::vector<int>{2, 4})) << "inactive objects are not found";
    b->setActive(true);
    rt.destroyImmediate(a);  // takes c along
    // What is left is b with 1 and 3, then d with 4. The one Button was on c, so it is gone too.
    EXPECT_EQ(values(), (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(rt.findObjectOfType<Button>(), nullptr);
    // Removes a single component while its object lives on, so b still supplies the 1.
    rt.destroyImmediate(b->getComponent<BigStick>());
    EXPECT_EQ(values(), (std::vector<int>{1, 4}));
    EXPECT_EQ(rt.findObjectOfType<Plain>(), nullptr);
}

}  // namespace
