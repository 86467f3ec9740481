/*
 * Checks that fields of a component can be read, written and copied through their type
 * descriptions alone. Record, enum and component types are registered with types(), and the tests
 * then go from a TypeInfo to a FieldInfo to the address of the value, as deep as an array of
 * records inside a record. Changes made by this route are compared with the plain C++ members, so
 * both views must refer to the same memory.
 */
#include <gtest/gtest.h>

#include "engine/core/register.h"
#include "engine/core/runtime.h"

using namespace qv;

namespace {

// A negative value is included, so reading and writing through the enum description has to keep
// the sign.
enum class Facing { Right = -1, Left = 1 };

struct HitBox {
    Vec3 offset;
    float radius = 0.5f;
    static void describe(TypeBuilder<HitBox>& t) {
        t.field("offset", &HitBox::offset).field("radius", &HitBox::radius);
    }
};

// Mixes the field kinds on purpose: a number, an enum, an array of records and an object handle.
struct Attack {
    int damage = 1;
    Facing facing = Facing::Left;
    std::vector<HitBox> boxes;
    Ref<GameObject> inflictor;
    static void describe(TypeBuilder<Attack>& t) {
        t.field("damage", &Attack::damage)
            .field("facing", &Attack::facing)
            .field("boxes", &Attack::boxes)
            .field("inflictor", &Attack::inflictor);
    }
};

class Fighter : public Behaviour {
  public:
    // Elements are held by shared pointer, so a copy of the component shares the records, whereas
    // special is held by value.
    std::vector<std::shared_ptr<Attack>> combo;
    Attack special;
    TemplateRef effect;
    static void describe(TypeBuilder<Fighter>& t) {
        t.base<Behaviour>();
        t.field("combo", &Fighter::combo)
            .field("special", &Fighter::special)
            .field("effect", &Fighter::effect);
    }
};

TEST(ReflectionTest, NestedRecordsAreReachableThroughFieldTypes) {
    types().addEnum<Facing>("Facing", {{"Right", -1}, {"Left", 1}});
    types().addRecord<HitBox>("HitBox");
    types().addRecord<Attack>("Attack");
    const TypeInfo& fighterType = types().addComponent<Fighter>("Fighter");
    Runtime rt;
    auto* f = rt.createObject("f")->addComponent<Fighter>();
    f->special.boxes.push_back({{1, 2, 3}, 0.7f});

    EXPECT_NE(fighterType.field("enabled"), nullptr) << "base fields are taken over";
    const FieldInfo* special = fighterType.field("special");
    ASSERT_NE(special, nullptr);
    ASSERT_EQ(special->type.kind, FieldKind::Record);
    const TypeInfo* attack = special->type.record();
    ASSERT_NE(attack, nullptr);
    // Each access call turns the address of an owner into the address of one field. That address
    // is the owner for the next level: f, then special, then boxes, then its element 0.
    void* rec = special->access(fighterType.self(f));

    const FieldInfo* boxes = attack->field("boxes");
    ASSERT_EQ(boxes->type.kind, FieldKind::Array);
    EXPECT_EQ(boxes->type.describe(), "array of record HitBox");
    void* arr = boxes->access(rec);
    ASSERT_EQ(boxes->type.size(arr), 1u);
    const TypeInfo* hitBox = boxes->type.element->record();
    float* radius = static_cast<float*>(hitBox->field("radius")->access(boxes->type.at(arr, 0)));
    EXPECT_FLOAT_EQ(*radius, 0.7f);
    *radius = 2;
    // The write went through the raw pointer, so seeing 2 here proves that access hands out the
    // member itself and not a copy.
    EXPECT_FLOAT_EQ(f->special.boxes[0].radius, 2);

    const FieldInfo* facing = attack->field("facing");
    EXPECT_EQ(*facing->type.enumInfo()->nameOf(facing->type.getEnum(facing->access(rec))), "Left");
    facing->type.setEnum(facing->access(rec), -1);
    EXPECT_EQ(f->special.facing, Facing::Right);

    // An unknown name gives an empty result and not some default value.
    EXPECT_FALSE(facing->type.enumInfo()->valueOf("Up"));
    const FieldInfo* inflictor = attack->field("inflictor");
    EXPECT_TRUE(inflictor->type.setRef(inflictor->access(rec), f->gameObject()));
    EXPECT_FALSE(inflictor->type.setRef(inflictor->access(rec), f)) << "a component is no object";
    // The refused component left the handle as it was, still on the object set before.
    EXPECT_EQ(f->special.inflictor.get(), f->gameObject());
    EXPECT_EQ(fighterType.field("effect")->type.kind, FieldKind::Asset);
}

TEST(ReflectionTest, SharedRecordsAreSharedByCopies) {
    // The types may already be registered by the test above when both run in one process, so
    // registering again has to work.
    types().addRecord<HitBox>("HitBox");
    types().addRecord<Attack>("Attack");
    types().addComponent<Fighter>("Fighter");
    Runtime rt;
    auto* tmpl = rt.createDormant("t");
    auto* f = tmpl->addComponent<Fighter>();
    auto& combo = *types().of<Fighter>()->field("combo");
    void* arr = combo.access(f);
    combo.type.resize(arr, 1);
    // resize only makes the slot. sharedCreate puts a record into it and returns its address,
    // which can be cast to Attack because that is the element type.
    void* rec = combo.type.element->sharedCreate(combo.type.at(arr, 0));
    static_cast<Attack*>(rec)->damage = 4;

    auto* copy = rt.instantiate(*tmpl)->getComponent<Fighter>();
    ASSERT_EQ(copy->combo.size(), 1u);
    // Compares addresses, not contents: equal damage values would also pass for a deep copy.
    EXPECT_EQ(copy->combo[0].get(), f->combo[0].get())
        << "a write through one owner is seen by all";
}

}  // namespace
