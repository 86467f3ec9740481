#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/math/same_bits.h"
#include "tests/physics/physics_fixture.h"

namespace qv::test {
namespace {

// Writes down every contact call as the bits of what it was told.
class ContactBits : public Component {
  public:
    std::vector<std::string> heard;
    void onCollisionEnter(const Collision& c) override { note('e', c); }
    void onCollisionStay(const Collision& c) override { note('s', c); }
    void onCollisionExit(const Collision& c) override { note('x', c); }

  private:
    void note(char phase, const Collision& c) {
        const float values[] = {c.relativeVelocity.x, c.relativeVelocity.y, c.relativeVelocity.z,
                                c.impulse.x,          c.impulse.y,          c.impulse.z,
                                c.contact.point.x,    c.contact.point.y,    c.contact.point.z,
                                c.contact.normal.x,   c.contact.normal.y,   c.contact.normal.z,
                                c.contact.separation};
        std::string line(1, phase);
        line += c.gameObject()->name;
        line.append(reinterpret_cast<const char*>(values), sizeof values);
        heard.push_back(line);
    }
};

// A crowd on a walled floor with a kinematic pusher. Most of the crowd stands still, so
// many islands come to the solver as they did a step before. Two are compared in one test,
// so the stage is built as the fixture builds it, outside a test of its own.
class Crowd : public PhysicsFixture {
  public:
    using PhysicsFixture::world;
    void TestBody() override {}
    explicit Crowd(bool settle) {
        world().settleUnchangedIslands = settle;
        floor();
        box("WallNear", {0, 1, -3}, {40, 2, 1});
        box("WallFar", {0, 1, 3}, {40, 2, 1});
        // Twelve groups of three, each pushing its neighbours apart at first, on either
        // side of the pusher's path.
        for (int i = 0; i < 36; ++i) {
            const int group = i / 3;
            Rigidbody* body =
                unit("Unit" + std::to_string(i),
                     {-16.5f + 3.0f * static_cast<float>(group) + 0.95f * static_cast<float>(i % 3),
                      0.2f * static_cast<float>(i % 2), group % 2 == 0 ? -1.2f : 1.2f});
            bodies.push_back(body);
            if (i % 4 == 0) logs.push_back(body->gameObject()->addComponent<ContactBits>());
        }
        pusher = unit("Pusher", {-12, 0, 0});
        pusher->isKinematic = true;
    }

    void stepWith(Random& random) {
        // A few units get a shove, and now and then the pusher walks in or out.
        for (int n = random.range(-6, 3); n > 0; --n) {
            Rigidbody* body = bodies[static_cast<size_t>(random.range(0, 36))];
            body->setVelocity(
                {random.range(-3.0f, 3.0f), random.range(0.0f, 2.0f), random.range(-3.0f, 3.0f)});
        }
        if (random.range(0, 40) == 0) pusherSpeed = random.range(-2.0f, 2.0f);
        if (pusherSpeed != 0)
            pusher->movePosition(pusher->position() + Vec3{pusherSpeed * 0.02f, 0, 0});
        step();
    }

    std::vector<Rigidbody*> bodies;
    std::vector<ContactBits*> logs;
    Rigidbody* pusher = nullptr;
    float pusherSpeed = 0;
};

TEST(SettledIslands, SettlingAnUnchangedIslandAgainGivesTheBitsOfSolvingItAfresh) {
    for (uint32_t seed : {1u, 2u, 3u}) {
        Crowd settling(true), afresh(false);
        Random forSettling(seed), forAfresh(seed);
        size_t settled = 0;
        for (int frame = 0; frame < 400; ++frame) {
            settling.stepWith(forSettling);
            afresh.stepWith(forAfresh);
            ASSERT_EQ(afresh.world().pairsSettledAgain(), 0u);
            settled += settling.world().pairsSettledAgain();
            for (size_t i = 0; i < settling.bodies.size(); ++i) {
                ASSERT_TRUE(sameBits(settling.bodies[i]->position(), afresh.bodies[i]->position()))
                    << "seed " << seed << ", frame " << frame << ", unit " << i;
                ASSERT_TRUE(sameBits(settling.bodies[i]->velocity(), afresh.bodies[i]->velocity()))
                    << "seed " << seed << ", frame " << frame << ", unit " << i;
            }
        }
        for (size_t i = 0; i < settling.logs.size(); ++i)
            EXPECT_EQ(settling.logs[i]->heard, afresh.logs[i]->heard) << "seed " << seed;
        // The check above only means something if islands were really settled again.
        EXPECT_GT(settled, 400u * 5) << "seed " << seed;
    }
}

}  // namespace
}  // namespace qv::test
