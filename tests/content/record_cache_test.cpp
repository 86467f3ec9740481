// Records kept between runs come back as they were read, bit for bit, and only for the content
// state they were kept for.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/assets.h"
#include "engine/content/record_cache.h"
#include "engine/core/register.h"
#include "engine/core/runtime.h"
#include "tests/content/test_types.h"

namespace {

namespace fs = std::filesystem;

// The gap between 0 and 3 makes a value differ from its position in the list, so storing one and
// reading the other would show.
enum class Mood { Calm = 0, Angry = 3 };

struct Step {
    qv::Vec3 at;
    bool jump = false;
    static void describe(qv::TypeBuilder<Step>& t) {
        t.field("at", &Step::at).field("jump", &Step::jump);
    }
};

struct Tally {
    int count = 0;
    std::string note;
    static void describe(qv::TypeBuilder<Tally>& t) {
        t.field("count", &Tally::count).field("note", &Tally::note);
    }
};

// A field of every kind a content record may hold.
struct Everything {
    bool flag = false;
    int number = 0;
    float amount = 0;
    std::string text;
    qv::Vec2 flat;
    qv::Vec3 place;
    qv::Quat turn;
    qv::Color tint;
    Mood mood = Mood::Calm;
    qv::ClipRef clip;
    std::vector<Step> steps;
    std::vector<float> weights;
    Tally tally;
    // One pointer is filled by sample() and the next stays null, so both states of a shared record
    // pass through the file.
    std::shared_ptr<Tally> shared;
    std::shared_ptr<Tally> unset;
    static void describe(qv::TypeBuilder<Everything>& t) {
        t.field("flag", &Everything::flag)
            .field("number", &Everything::number)
            .field("amount", &Everything::amount)
            .field("text", &Everything::text)
            .field("flat", &Everything::flat)
            .field("place", &Everything::place)
            .field("turn", &Everything::turn)
            .field("tint", &Everything::tint)
            .field("mood", &Everything::mood)
            .field("clip", &Everything::clip)
            .field("steps", &Everything::steps)
            .field("weights", &Everything::weights)
            .field("tally", &Everything::tally)
            .field("shared", &Everything::shared)
            .field("unset", &Everything::unset);
    }
};

// A record with a reference to a live object, which the cache has to refuse as a whole, even
// though its number could be kept.
struct WithHandle {
    int number = 0;
    qv::Ref<qv::GameObject> target;
    static void describe(qv::TypeBuilder<WithHandle>& t) {
        t.field("number", &WithHandle::number).field("target", &WithHandle::target);
    }
};

// Registers the whole group on the first call and only looks types up afterwards; Everything
// stands for the group in that check. The result of find is dereferenced unchecked, so ask only
// for a type registered here or elsewhere before the call.
const qv::TypeInfo& typeOf(std::type_index type) {
    auto& reg = qv::types();
    if (!reg.of<Everything>()) {
        reg.addEnum<Mood>("CacheMood", {{"Calm", 0}, {"Angry", 3}});
        reg.addRecord<Step>("CacheStep");
        reg.addRecord<Tally>("CacheTally");
        reg.addRecord<Everything>("CacheEverything");
        reg.addRecord<WithHandle>("CacheWithHandle");
    }
    return *reg.find(type);
}

// Compares the stored bytes, since == calls -0.0f and 0.0f equal and would miss a lost sign.
bool sameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Builds the same values on each call, so a test can compare what was read back with a fresh
// sample instead of holding on to the one that was saved.
Everything sample() {
    Everything e;
    e.flag = true;
    e.number = -123456;
    // Negative zero equals zero in a normal comparison; only its sign bit tells whether it
    // survived.
    e.amount = -0.0f;
    // The length is given because the text has a zero byte inside: 3 letters, 2 bytes for the
    // accented one, a space, the zero and 4 more make 11. Without it the string would end after 6
    // bytes.
    e.text = std::string("caf\xC3\xA9 \0 end", 11);
    // 1e-40f is below the smallest normal float, about 1.18e-38, so it is lost if anything on the
    // way flushes such values to zero.
    e.flat = {1e-40f, -2.5f};
    e.place = {0.1f, 0.2f, 0.3f};
    e.turn = {0.5f, -0.5f, 0.5f, -0.5f};
    e.tint = {1, 0.25f, 0, 0.75f};
    e.mood = Mood::Angry;
    e.clip.name = "Fighter_Jab";
    e.steps = {{{1, 2, 3}, true}, {{-4, 5, -6}, false}};
    // 0.1f has no exact binary form and the other is the largest finite float, so rounding through
    // short decimal text would show in one and overflow in the other.
    e.weights = {0.1f, 3.4028235e38f};
    e.tally = {7, "seven"};
    e.shared = std::make_shared<Tally>(Tally{9, ""});
    return e;
}

// The ASSERT lines leave this helper only, not the test that called it. They stand before the
// lines that index b.steps and dereference b.shared, which would otherwise read past the end or
// through null.
void expectSame(const Everything& a, const Everything& b) {
    EXPECT_EQ(a.flag, b.flag);
    EXPECT_EQ(a.number, b.number);
    EXPECT_TRUE(sameBits(a.amount, b.amount));
    EXPECT_EQ(a.text, b.text);
    EXPECT_TRUE(sameBits(a.flat.x, b.flat.x) && sameBits(a.flat.y, b.flat.y));
    EXPECT_EQ(std::memcmp(&a.place, &b.place, sizeof a.place), 0);
    EXPECT_EQ(std::memcmp(&a.turn, &b.turn, sizeof a.turn), 0);
    EXPECT_EQ(std::memcmp(&a.tint, &b.tint, sizeof a.tint), 0);
    EXPECT_EQ(a.mood, b.mood);
    EXPECT_EQ(a.clip, b.clip);
    ASSERT_EQ(a.steps.size(), b.steps.size());
    for (size_t i = 0; i < a.steps.size(); ++i) {
        EXPECT_EQ(std::memcmp(&a.steps[i].at, &b.steps[i].at, sizeof(qv::Vec3)), 0);
        EXPECT_EQ(a.steps[i].jump, b.steps[i].jump);
    }
    EXPECT_EQ(a.weights, b.weights);
    EXPECT_EQ(a.tally.count, b.tally.count);
    EXPECT_EQ(a.tally.note, b.tally.note);
    ASSERT_TRUE(b.shared);
    EXPECT_NE(a.shared, b.shared) << "a fresh shared record, as content reading makes";
    EXPECT_EQ(a.shared->count, b.shared->count);
    EXPECT_FALSE(b.unset);
}

class RecordCacheTest : public ::testing::Test {
  protected:
    qvtest::TempFolder temp{"qv_records"};
    fs::path file = temp.path() / "program.records";
    const qv::TypeInfo& everything = typeOf(typeid(Everything));

    // Writes the file in the order the cache needs: open with the key, remember, then save. The
    // cache object ends with this call, so what readBack finds can have come only from the file.
    void keep(const std::string& key) {
        qv::RecordCache cache;
        cache.open(file, key);
        const Everything e = sample();
        cache.remember("a.json", everything, &e);
        cache.save();
    }
    // The record read back from the file for `key`, if any.
    std::unique_ptr<Everything> readBack(const std::string& key) {
        qv::RecordCache cache;
        cache.open(file, key);
        auto e = std::make_unique<Everything>();
        // A miss becomes a null pointer, so the tests can tell "nothing kept" from a record that
        // holds default values.
        if (!cache.read("a.json", everything, e.get())) return nullptr;
        return e;
    }
};

TEST_F(RecordCacheTest, KeepsEveryKindOfFieldBitForBit) {
    keep("key one");
    auto back = readBack("key one");
    ASSERT_TRUE(back);
    expectSame(sample(), *back);
}

// Covers the ways a lookup can miss: a different key, a different type under a known name, an
// unknown name, and a file that was cut or replaced.
TEST_F(RecordCacheTest, AnotherKeyAnotherTypeOrADamagedFileGiveNothing) {
    keep("key one");
    EXPECT_FALSE(readBack("key two"));
    qv::RecordCache cache;
    cache.open(file, "key one");
    Tally tally;
    // The name and key match here, so the type alone has to cause the miss.
    EXPECT_FALSE(cache.read("a.json", typeOf(typeid(Tally)), &tally));
    EXPECT_FALSE(cache.read("b.json", everything, &tally));

    const auto size = fs::file_size(file);
    // The cuts drop just the last byte, half the file, and all but 3 bytes, so both the end and
    // the beginning of the format are hit.
    for (auto cut : {size - 1, size / 2, uintmax_t{3}}) {
        // Written again on each pass, because the pass before left the file cut short.
        keep("key one");
        fs::resize_file(file, cut);
        EXPECT_FALSE(readBack("key one")) << "cut at " << cut;
    }
    std::ofstream(file, std::ios::trunc) << "not a records file";
    EXPECT_FALSE(readBack("key one"));
    keep("key one");
    EXPECT_TRUE(readBack("key one")) << "a damaged file is written anew";
}

TEST_F(RecordCacheTest, NoKeyOrARecordWithAHandleKeepsNothing) {
    qv::RecordCache cache;
    cache.open(file, "");
    const Everything e = sample();
    cache.remember("a.json", everything, &e);
    cache.save();
    EXPECT_FALSE(fs::exists(file));
    cache.open(file, "key one");
    const WithHandle h;
    // The same cache object is used again, so the missing file below also shows that the record
    // remembered before this open is not written under the new key.
    cache.remember("h.json", typeOf(typeid(WithHandle)), &h);
    cache.save();
    EXPECT_FALSE(fs::exists(file));
}

// Through the assets: the second runtime reads the clip back without opening its file.
TEST_F(RecordCacheTest, AssetsReadARecordBackInsteadOfItsFile) {
    contenttest::registerTestTypes();
    // Each call makes its own runtime, so nothing held in memory can serve the second load; it has
    // to come from the records file. The count is taken before saving and handed out through
    // filesRead.
    auto load = [&](const std::string& key, int& filesRead) {
        qv::Runtime rt;
        qv::Assets& assets = qv::Assets::of(rt);
        assets.setContentDir(contenttest::fixture("good"));
        assets.useRecordCache(file, key);
        const auto* move = assets.get<contenttest::Move>(qv::AssetKind::AnimationClip, "Jab");
        filesRead = assets.report().filesRead;
        assets.saveRecordCache();
        // Returns a copy, because the runtime ends with this call. A clip that was not found gives
        // a default Move, which the check of the name "Jab" below would catch.
        return move ? *move : contenttest::Move{};
    };
    int filesRead = 0;
    const contenttest::Move first = load("key one", filesRead);
    EXPECT_EQ(filesRead, 1);
    const contenttest::Move again = load("key one", filesRead);
    EXPECT_EQ(filesRead, 0);
    EXPECT_EQ(again.name, first.name);
    EXPECT_TRUE(sameBits(again.length, first.length));
    EXPECT_EQ(again.frames, first.frames);
    EXPECT_EQ(first.name, "Jab");
    // The file still holds records for "key one". Under another key they must be passed over, so
    // the clip's own file is read again and the count returns to 1.
    load("changed content", filesRead);
    EXPECT_EQ(filesRead, 1);
}

}  // namespace
