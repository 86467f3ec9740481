/*
 * Gives the content tests a small set of types and the means to load them. Each type lists its
 * fields in a static describe function, and registerTestTypes enters the types under the names
 * used in content, along with one asset kind and one settings record. A test calls it before
 * loading a fixture folder, whose path comes from fixture. Fighter carries the widest mix of
 * fields, from plain numbers to references, lists and a shared record.
 */
#pragma once
// Components and records the content tests load from their fixtures.
#include <memory>
#include <string>
#include <vector>

#include "engine/content/assets.h"
#include "engine/content/content_types.h"
#include "engine/core/behaviour.h"
#include "engine/core/register.h"
#include "engine/core/runtime.h"
#include "tests/test_support.h"

namespace contenttest {

// The numbers are repeated by hand in registerTestTypes, so a change here needs the same change
// there.
enum class Facing { Right = -1, Left = 1 };

struct HitBox {
    qv::Vec3 offset;
    float radius = 0.5f;
    static void describe(qv::TypeBuilder<HitBox>& t) {
        t.field("offset", &HitBox::offset).field("radius", &HitBox::radius);
    }
};

struct Attack {
    int damage = 1;
    std::string label;
    static void describe(qv::TypeBuilder<Attack>& t) {
        t.field("damage", &Attack::damage).field("label", &Attack::label);
    }
};

class Hand : public qv::Behaviour {
  public:
    int power = 1;
    static void describe(qv::TypeBuilder<Hand>& t) {
        // Brings in what the base describes: the script tests read "enabled" from a Hand, which
        // this function does not list itself.
        t.base<qv::Behaviour>();
        t.field("power", &Hand::power);
    }
};

class Fighter : public qv::Behaviour {
  public:
    int attackNum = 0;
    float speed = 1;
    std::string title;
    Facing facing = Facing::Left;
    qv::Ref<qv::GameObject> hand;
    qv::Ref<Hand> grip;
    qv::Ref<Fighter> rival;
    qv::TemplateRef weapon;
    qv::TextAssetRef names;
    qv::ClipRef clip;
    std::vector<HitBox> boxes;
    // Null until something fills it, so code that reads the damage has to allow for a fighter
    // without an attack.
    std::shared_ptr<Attack> attack;
    qv::Color tint;
    qv::Vec2 aim;
    qv::Quat turn;
    // Not content: whether the player could be found when this woke.
    bool sawPlayer = false;

    // Looks once, on waking, and keeps the answer: a player that appears later does not change it.
    void awake() override { sawPlayer = runtime().findWithTag("Player") != nullptr; }

    static void describe(qv::TypeBuilder<Fighter>& t) {
        t.base<qv::Behaviour>();
        t.field("attackNum", &Fighter::attackNum)
            .field("speed", &Fighter::speed)
            .field("title", &Fighter::title)
            .field("facing", &Fighter::facing)
            .field("hand", &Fighter::hand)
            .field("grip", &Fighter::grip)
            .field("rival", &Fighter::rival)
            .field("weapon", &Fighter::weapon)
            .field("names", &Fighter::names)
            .field("clip", &Fighter::clip)
            .field("boxes", &Fighter::boxes)
            .field("attack", &Fighter::attack)
            .field("tint", &Fighter::tint)
            .field("aim", &Fighter::aim)
            .field("turn", &Fighter::turn);
    }
};

// An asset record (stands in for an animation clip).
struct Move {
    std::string name;
    float length = 1;
    int frames = 0;
    // An empty list means the record is accepted. The length must be above 0, so exactly 0 is
    // refused like a negative one.
    std::vector<std::string> validate() const {
        if (length > 0) return {};
        return {"move \"" + name + "\" must last longer than 0 s"};
    }
    static void describe(qv::TypeBuilder<Move>& t) {
        t.field("name", &Move::name).field("length", &Move::length).field("frames", &Move::frames);
    }
};

// A named settings record.
struct Tuning {
    float timeScale = 1;
    int framerate = 60;
    static void describe(qv::TypeBuilder<Tuning>& t) {
        t.field("timeScale", &Tuning::timeScale).field("framerate", &Tuning::framerate);
    }
};

inline void registerTestTypes() {
    qv::registerContentTypes();
    auto& reg = qv::types();
    // The registry is shared by the whole process, while fixtures call this for each test. Fighter
    // is the last type added, so finding it means the others are already there; a new type belongs
    // above it.
    if (reg.of<Fighter>()) return;
    reg.addEnum<Facing>("Facing", {{"Right", -1}, {"Left", 1}});
    reg.addRecord<HitBox>("HitBox");
    reg.addRecord<Attack>("Attack");
    reg.addRecord<Move>("Move");
    reg.addRecord<Tuning>("Tuning");
    reg.addComponent<Hand>("Hand");
    reg.addComponent<Fighter>("Fighter");
    // Ties Move to the animation clip kind and to the "animations" folder, so the fixtures need no
    // real clips.
    qv::Assets::registerKind<Move>(qv::AssetKind::AnimationClip, "animations");
    qv::Assets::registerSettings<Tuning>("Tuning");
}

// The folder of a fixture content set.
inline std::string fixture(const std::string& name) {
    return qvtest::sourcePath("tests/content/fixtures/" + name);
}

}  // namespace contenttest
