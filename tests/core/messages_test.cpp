/*
 * Checks the ways objects tell each other things: messages sent by method name through game
 * objects, and events with subscribers. A Receiver writes down each call it gets, so the tests can
 * compare both the calls and their order. The event tests change the list of subscribers while it
 * is being called. The last test checks that class-wide state does not carry over from one Runtime
 * to the next.
 */
#include <gtest/gtest.h>

#include "engine/core/event.h"
#include "engine/core/log.h"
#include "engine/core/register.h"
#include "engine/core/runtime.h"
#include "tests/test_support.h"

using namespace qv;
using qvtest::LogCapture;

namespace {

class Receiver : public Behaviour {
  public:
    std::vector<std::string> got;
    void Death() { got.push_back("Death"); }
    void game_ended(bool won) { got.push_back(won ? "won" : "lost"); }
    void SetLevel(int n) { got.push_back("level " + std::to_string(n)); }
    // Allows for a null sender, which is written down as "by nobody".
    void Touch(GameObject* by) { got.push_back(by ? "by " + by->name : "by nobody"); }
    static void describe(TypeBuilder<Receiver>& t) {
        t.base<Behaviour>();
        t.method("Death", &Receiver::Death)
            .method("game_ended", &Receiver::game_ended)
            .method("SetLevel", &Receiver::SetLevel)
            .method("Touch", &Receiver::Touch);
    }
};

class MessagesTest : public ::testing::Test {
  protected:
    void SetUp() override { types().addComponent<Receiver>("Receiver"); }
    Runtime rt;
};

TEST_F(MessagesTest, MessageReachesEveryComponentWithTheMethodAndConvertsArgument) {
    auto* go = rt.createObject("unit");
    auto* a = go->addComponent<Receiver>();
    auto* b = go->addComponent<Receiver>();
    go->sendMessage("Death");
    go->sendMessage("game_ended", true);
    go->sendMessage("SetLevel", 2.9f);
    go->sendMessage("Touch", Value(go));
    // 2.9 reaches the int parameter as 2, cut off and not rounded.
    std::vector<std::string> want{"Death", "won", "level 2", "by unit"};
    EXPECT_EQ(a->got, want);
    EXPECT_EQ(b->got, want);
}

TEST_F(MessagesTest, MissingReceiverIsFineUnlessRequired) {
    LogCapture cap;
    auto* go = rt.createObject("plain");
    go->sendMessage("Death");
    EXPECT_TRUE(cap.lines.empty());
    // The third argument makes a receiver required; the empty braces stand for no argument.
    go->sendMessage("Death", {}, true);
    ASSERT_EQ(cap.lines.size(), 1u);
    EXPECT_EQ(cap.lines[0], "SendMessage Death has no receiver!");
}

TEST_F(MessagesTest, UpwardsReachesParentsAndInactiveObjectsGetNothing) {
    auto* root = rt.createObject("root");
    auto* child = rt.createObject("child", root->transform());
    auto* top = root->addComponent<Receiver>();
    auto* low = child->addComponent<Receiver>();
    // The way up starts at the child itself, so both receivers get it.
    child->sendMessageUpwards("Death");
    EXPECT_EQ(top->got.size(), 1u);
    EXPECT_EQ(low->got.size(), 1u);
    root->broadcastMessage("SetLevel", 1);
    EXPECT_EQ(low->got.back(), "level 1");
    // The child is inactive through its parent alone, and its count stays at two: "Death" and
    // "level 1".
    root->setActive(false);
    child->sendMessage("Death");
    EXPECT_EQ(low->got.size(), 2u);
}

TEST(EventTest, SubscriberRemovingItselfDuringDispatch) {
    Event<int> ev;
    std::vector<std::string> calls;
    // Declared first and captured by reference, because the token is only known once subscribe has
    // returned.
    EventToken self = 0;
    self = ev.subscribe([&](int v) {
        calls.push_back("once " + std::to_string(v));
        ev.unsubscribe(self);
    });
    EventToken second =
        ev.subscribe([&](int v) { calls.push_back("always " + std::to_string(v)); });
    // The size test keeps this from adding a subscriber in the second round. In the first, two
    // calls are noted, so one is added; in the second, "always 2" has already made it three.
    ev.subscribe([&](int) {
        // Subscribing during dispatch takes effect from the next one.
        if (calls.size() < 3)
            ev.subscribe([&](int v) { calls.push_back("new " + std::to_string(v)); });
    });
    ev.invoke(1);
    ev.invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"once 1", "always 1", "always 2", "new 2"}));
    ev.unsubscribe(second);
}

TEST(EventTest, SubscriberRemovingALaterOneStopsItsCall) {
    Event<> ev;
    int later = 0;
    EventToken t2 = 0;
    // t2 is still 0 here. The lambda reads it when called, and by then it holds the second
    // subscriber's token.
    ev.subscribe([&] { ev.unsubscribe(t2); });
    t2 = ev.subscribe([&] { ++later; });
    ev.invoke();
    EXPECT_EQ(later, 0);
}

ClassEvent<int> classWideEvent;
ClassWide<int> classWideCounter{5};

TEST(ClassStateTest, FreshRuntimeResetsClassWideState) {
    {
        // The scope ends this runtime before the next is made. The value 9 and the subscriber are
        // left behind on purpose, and both must be gone afterwards.
        Runtime rt;
        classWideCounter = 9;
        classWideEvent.subscribe([](int) {});
    }
    Runtime fresh;
    EXPECT_EQ(classWideCounter.get(), 5);
    EXPECT_TRUE(classWideEvent.empty());
}

}  // namespace
