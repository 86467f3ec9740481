/*
 * Sets up two fighters that close in along x, punch and step back, again and again. The update
 * step walks a fighter into reach and schedules its punch; the punch moves it away, so the next
 * update starts walking again.
 */
#include "app/headless/demo_scene.h"

#include <cmath>

#include "engine/core/behaviour.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/core/register.h"
#include "engine/core/runtime.h"

namespace app {

namespace {

// Walks towards a target, throws a punch in range and backs off again.
class DemoFighter : public qv::Behaviour {
  public:
    qv::Ref<qv::GameObject> opponent;
    float speed = 1.5f;
    // The demo's closing summary reads this by name as an int, so name and type must stay in step
    // with it.
    int punches = 0;

    static void describe(qv::TypeBuilder<DemoFighter>& t) {
        t.base<qv::Behaviour>();
        t.field("opponent", &DemoFighter::opponent)
            .field("speed", &DemoFighter::speed)
            .field("punches", &DemoFighter::punches)
            .method("Punch", &DemoFighter::Punch);
    }

    void update() override {
        auto* other = opponent.get();
        // While a punch is pending the fighter stands still and schedules no second one.
        if (!other || isInvoking("Punch")) return;
        qv::Vec3 to = other->transform()->position() - transform()->position();
        if (std::fabs(to.x) > 1.0f) {
            transform()->translate({std::copysign(speed, to.x) * runtime().time().deltaTime, 0, 0});
        } else {
            invoke("Punch", 0.4f);
        }
    }

    void Punch() {
        ++punches;
        // Step back after each punch so the exchange keeps going.
        float away = transform()->position().x < opponent->transform()->position().x ? -1.f : 1.f;
        transform()->translate({away * 1.2f, 0, 0});
    }
};

}  // namespace

void registerDemoTypes() {
    // Skipped when already registered, so several callers may ask for it.
    if (!qv::types().of<DemoFighter>()) qv::types().addComponent<DemoFighter>("DemoFighter");
}

void buildDemoScene(qv::Runtime& rt) {
    registerDemoTypes();
    rt.beginScene("demo");
    auto* a = rt.createObject("Fighter A");
    auto* b = rt.createObject("Fighter B");
    // The gap of 6 closes at 1.5 + 1.0 = 2.5 a second, so both are in reach after about 2 s.
    a->transform()->setPosition({-3, 0, 0});
    b->transform()->setPosition({3, 0, 0});
    auto* fa = a->addComponent<DemoFighter>();
    auto* fb = b->addComponent<DemoFighter>();
    fa->opponent = b;
    fb->opponent = a;
    fb->speed = 1.0f;
}

}  // namespace app
