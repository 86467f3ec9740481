/*
 * Loads small fixture scenes into a fresh runtime and checks the objects, references and assets
 * that come out. SceneManager builds a scene from files that Assets reads, the runtime then owns
 * the live objects, and the report in Assets collects what went wrong, so many tests look at all
 * three. Types must be registered and the content folder set before the first load. Background
 * loads move forward only as the runtime ticks, which lets the tests count the frames they take.
 */
#include <gtest/gtest.h>

#include "engine/content/assets.h"
#include "engine/content/scene_manager.h"
#include "engine/core/layers.h"
#include "tests/content/test_types.h"

using namespace qv;
using namespace contenttest;

class SceneLoadingTest : public ::testing::Test {
  protected:
    // Runs before each test with a new rt, so neither scenes nor cached assets carry over.
    // Registration is repeated each time and therefore has to stand being called again.
    void SetUp() override {
        registerTestTypes();
        Assets::of(rt).setContentDir(fixture("good"));
    }
    Runtime rt;
};

TEST_F(SceneLoadingTest, LoadedLayerNamesAreKnownToCodeByName) {
    // Asked before the load, to show that the name comes from this content and is not left over
    // from an earlier test's runtime.
    EXPECT_EQ(LayerTable::nameToLayer("Enemy"), -1) << "a fresh runtime knows the built-in names";
    ASSERT_TRUE(SceneManager::of(rt).load("Arena"));
    EXPECT_EQ(LayerTable::nameToLayer("Enemy"), 9);
    EXPECT_EQ(LayerTable::layerToName(8), "Player");
    // A mask has one bit for each layer number: layers 8 and 9 give 256 + 512 = 768.
    EXPECT_EQ(LayerTable::getMask({"Player", "Enemy"}), (1u << 8) | (1u << 9));
    EXPECT_EQ(LayerTable::nameToLayer("Default"), 0);
}

// Follows one scene from file to live objects. Player is written out in the scene, while Boss is a
// copy of the Brawler template with overrides, and the last part checks that the template kept its
// own values.
TEST_F(SceneLoadingTest, BuildsObjectsTemplateCopiesAndOverridesFromTheSceneFile) {
    ASSERT_TRUE(SceneManager::of(rt).load("Arena"));
    EXPECT_EQ(rt.activeSceneName(), "Arena");
    EXPECT_TRUE(Assets::of(rt).report().ok());

    GameObject* player = rt.find("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->tag, "Player");
    EXPECT_EQ(player->layer, 8);
    EXPECT_EQ(player->transform()->localPosition(), (Vec3{-2, 0, 1}));
    EXPECT_EQ(player->transform()->localScale(), (Vec3{2, 2, 2}));
    auto* pf = player->getComponent<Fighter>();
    ASSERT_NE(pf, nullptr);
    EXPECT_EQ(pf->attackNum, 1);
    EXPECT_FLOAT_EQ(pf->speed, 2.5f);
    EXPECT_EQ(pf->facing, Facing::Right);
    EXPECT_EQ(pf->title, "hero");
    EXPECT_EQ(pf->names.name, "EnemyNames");
    ASSERT_EQ(pf->boxes.size(), 2u);
    EXPECT_EQ(pf->boxes[0].offset, (Vec3{1, 0, 0}));
    EXPECT_FLOAT_EQ(pf->boxes[0].radius, 0.5f) << "fields not given keep their defaults";
    EXPECT_FLOAT_EQ(pf->boxes[1].radius, 2);
    // Colour channels run from 0 to 255 in the content and from 0 to 1 in memory, so 128 becomes
    // about 0.502.
    EXPECT_FLOAT_EQ(pf->tint.g, 128 / 255.0f);
    EXPECT_FLOAT_EQ(pf->tint.a, 128 / 255.0f);
    EXPECT_EQ(pf->aim, (Vec2{0.5f, -1}));
    // Turns are compared as angles and within a tolerance, because converting to a quaternion and
    // back rounds.
    EXPECT_NEAR(pf->turn.eulerAngles().y, 180, 1e-3);
    EXPECT_FALSE(player->transform()->find("Fist")->gameObject()->getComponent<Hand>()->enabled());

    GameObject* boss = rt.find("Boss");
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->tag, "Enemy") << "taken from the template";
    EXPECT_EQ(boss->layer, 9) << "layer named in the template";
    EXPECT_EQ(boss->transform()->localPosition(), (Vec3{3, 0, 0}));
    EXPECT_NEAR(boss->transform()->localEulerAngles().y, 90, 1e-3);
    auto* bf = boss->getComponent<Fighter>();
    EXPECT_EQ(bf->attackNum, 5);
    EXPECT_EQ(bf->title, "brawler");
    EXPECT_EQ(bf->weapon.name, "Weapon");
    EXPECT_EQ(bf->clip.name, "Jab");
    // Stops the test before the pointer is used below.
    ASSERT_NE(bf->attack, nullptr);
    EXPECT_EQ(bf->attack->damage, 9);
    EXPECT_EQ(bf->attack->label, "jab") << "an override keeps the fields it does not name";
    // find takes a path of child names, so the overrides on nested objects can be checked where
    // they land.
    GameObject* bossHand = boss->transform()->find("Model/Hand")->gameObject();
    EXPECT_EQ(bossHand->getComponent<Hand>()->power, 7);
    GameObject* club = boss->transform()->find("Model/Hand/Club")->gameObject();
    EXPECT_FALSE(club->activeSelf());
    EXPECT_EQ(club->transform()->find("Blade")->gameObject()->getComponent<Hand>()->power, 3)
        << "a template inside a template";

    // References inside the template point into this copy; the scene's cross references
    // point at each other.
    EXPECT_EQ(bf->hand.get(), bossHand);
    EXPECT_EQ(bf->grip.get(), bossHand->getComponent<Hand>());
    EXPECT_EQ(bf->rival.get(), pf);
    EXPECT_EQ(pf->rival.get(), bf);
    // A reference in the scene can reach inside a template copy, even into the template nested in
    // it. So references can be resolved only after the copies have been built.
    EXPECT_EQ(pf->hand.get(), club->transform()->find("Blade")->gameObject());
    EXPECT_EQ(pf->grip.get(),
              player->transform()->find("Fist")->gameObject()->getComponent<Hand>());

    EXPECT_TRUE(bf->sawPlayer) << "every root exists before the first awake";

    // The template itself is untouched by the copy's overrides.
    GameObject* tmpl = Assets::of(rt).getTemplate("Brawler");
    ASSERT_NE(tmpl, nullptr);
    EXPECT_TRUE(tmpl->isTemplate());
    auto* tf = tmpl->getComponent<Fighter>();
    // The same fields hold 5, 9 and 7 in the copy and 0, 4 and 1 here. If the attack record were
    // shared between template and copy, the override of damage would show up in the template.
    EXPECT_EQ(tf->attackNum, 0);
    EXPECT_EQ(tf->attack->damage, 4);
    // The template's own reference points to its own hand, just as the copy's points to the
    // copy's.
    EXPECT_EQ(tf->hand.get(), tmpl->transform()->find("Model/Hand")->gameObject());
    EXPECT_EQ(tmpl->transform()->find("Model/Hand")->gameObject()->getComponent<Hand>()->power, 1);
}

TEST_F(SceneLoadingTest, AssetsTextAndSettingsByName) {
    Assets& assets = Assets::of(rt);
    const Move* jab = assets.get<Move>(AssetKind::AnimationClip, "Jab");
    ASSERT_NE(jab, nullptr);
    EXPECT_EQ(jab->name, "Jab") << "a record's name field is its asset name";
    EXPECT_FLOAT_EQ(jab->length, 0.4f);
    EXPECT_EQ(jab->frames, 10);
    // The same address comes back, so callers may keep the pointer while the runtime lives and
    // asking again costs no second read.
    EXPECT_EQ(assets.get<Move>(AssetKind::AnimationClip, "Jab"), jab) << "read once";

    const std::string* names = assets.text("EnemyNames");
    ASSERT_NE(names, nullptr);
    EXPECT_EQ(*names, "Rex\nVic\n");

    const Tuning* tuning = assets.settings<Tuning>("Tuning");
    ASSERT_NE(tuning, nullptr);
    EXPECT_FLOAT_EQ(tuning->timeScale, 0.5f);
    EXPECT_EQ(tuning->framerate, 60);
    EXPECT_EQ(assets.tagsAndLayers().layerIndex("Enemy"), 9);
    EXPECT_TRUE(assets.report().ok());

    // Missing ones are null, reported once each.
    EXPECT_EQ(assets.get<Move>(AssetKind::AnimationClip, "Uppercut"), nullptr);
    EXPECT_EQ(assets.text("Nope"), nullptr);
    EXPECT_EQ(assets.getTemplate("Nope"), nullptr);
    // One error for each of the three failed lookups above; the report was still clean before
    // them.
    EXPECT_EQ(assets.report().errors.size(), 3u);
}

TEST_F(SceneLoadingTest, TemplatesInstantiateAtRunTimeAsAwakeCopies) {
    ASSERT_TRUE(SceneManager::of(rt).load("Second"));
    GameObject* tmpl = Assets::of(rt).getTemplate("Brawler");
    ASSERT_NE(tmpl, nullptr);
    // The template carries the tag "Enemy" and is already loaded, yet the search passes it by.
    // After instantiate the same search finds the copy.
    EXPECT_EQ(rt.findWithTag("Enemy"), nullptr) << "templates are never found";
    GameObject* copy = rt.instantiate(*tmpl, Vec3{1, 2, 3}, Quat::identity());
    EXPECT_EQ(rt.findWithTag("Enemy"), copy);
    // The reference to the hand must lead into the copy; one copied as it stands would lead back
    // into the template.
    EXPECT_EQ(copy->getComponent<Fighter>()->hand.get(),
              copy->transform()->find("Model/Hand")->gameObject());
}

// Placing by name comes in two forms: with a pose, which is meant in world space, and without one,
// where the template's own pose is taken relative to the parent.
TEST_F(SceneLoadingTest, ATemplateByNameIsPlacedUnderItsParentOrNotAtAll) {
    Assets& assets = Assets::of(rt);
    GameObject* holder = rt.createObject("Holder");
    holder->transform()->setPosition({10, 0, 0});
    const Quat turned = Quat::euler(0, 90, 0);
    GameObject* copy = assets.instantiate("Brawler", Vec3{1, 2, 3}, turned, holder->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform()->parent(), holder->transform());
    EXPECT_NEAR(copy->transform()->position().x, 1, 1e-5f) << "the position is in the world";
    // The parent stands at x = 10 without turn or scale, so world x = 1 is 1 - 10 = -9 relative to
    // it.
    EXPECT_NEAR(copy->transform()->localPosition().x, -9, 1e-5f);
    EXPECT_NEAR(copy->transform()->rotation().y, turned.y, 1e-5f);
    EXPECT_EQ(rt.findWithTag("Enemy"), copy) << "awake";

    // Without a pose the template keeps its own, local to the parent.
    GameObject* local = assets.instantiate("Brawler", holder->transform());
    ASSERT_NE(local, nullptr);
    // The template's own x is 0, so under a parent at 10 the copy ends up at 10.
    EXPECT_NEAR(local->transform()->position().x, 10, 1e-5f);

    // An unset template field spawns nothing quietly; a wrong name is a content error.
    EXPECT_EQ(assets.instantiate("", Vec3{}), nullptr);
    EXPECT_TRUE(assets.report().errors.empty());
    EXPECT_EQ(assets.instantiate("Nope", Vec3{}), nullptr);
    // The count is 1 after both calls, so the wrong name alone was reported.
    EXPECT_EQ(assets.report().errors.size(), 1u);
}

TEST_F(SceneLoadingTest, BackgroundLoadHoldsAtNineTenthsUntilReleasedAndKeepsKeptObjects) {
    auto& scenes = SceneManager::of(rt);
    ASSERT_TRUE(scenes.load("Second"));
    GameObject* kept = rt.createObject("Resident");
    rt.keepAcrossLoads(*kept);
    // A Ref turns false once its object is destroyed, which lets the test see the old scene go. A
    // plain pointer would be left dangling.
    Ref<GameObject> door = rt.find("Door");
    ASSERT_TRUE(door);

    auto op = scenes.loadAsync("Arena");
    // Set before the first tick, because the scene could otherwise be activated as soon as it is
    // ready.
    op->allowSceneActivation = false;
    EXPECT_FLOAT_EQ(op->progress(), 0);
    float last = 0;
    // Each of the three ticks must raise the progress, and after the third it must stand at 0.9,
    // the share that means ready but not yet activated.
    for (int frame = 0; frame < 3; ++frame) {
        rt.tick();
        EXPECT_GT(op->progress(), last) << "the load is spread over frames";
        last = op->progress();
    }
    EXPECT_EQ(op->progress(), 0.9f);
    // Thirty more frames show that the load really waits for release and is not just slow.
    for (int frame = 0; frame < 30; ++frame)
        rt.tick();
    EXPECT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(scenes.activeSceneName(), "Second");
    EXPECT_TRUE(door) << "the old scene runs on while the new one is held";
    EXPECT_EQ(rt.find("Player"), nullptr) << "the held scene is asleep";

    op->allowSceneActivation = true;
    // The building is done by now, so a single tick is enough to swap the scenes.
    rt.tick();
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(op->failed());
    EXPECT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(scenes.activeSceneName(), "Arena");
    EXPECT_FALSE(door) << "the old scene is gone";
    EXPECT_NE(rt.find("Player"), nullptr);
    EXPECT_EQ(rt.find("Resident"), kept) << "kept across the load";
    // The level clock was reset during that tick, so it shows one frame's time and not zero or the
    // time since the load was asked for.
    EXPECT_NEAR(rt.time().timeSinceLevelLoad(), rt.time().deltaTime, 1e-6)
        << "the scene began at the start of this frame";
}

TEST_F(SceneLoadingTest, LoadsActivateInTheOrderTheyStarted) {
    auto& scenes = SceneManager::of(rt);
    auto first = scenes.loadAsync("Second");
    // Holds the first load only. The second is free to activate, and can be delayed by nothing but
    // its place in the queue.
    first->allowSceneActivation = false;
    auto second = scenes.loadAsync("Arena");
    rt.run(10);
    EXPECT_FALSE(second->isDone()) << "waits for the held load before it";
    first->allowSceneActivation = true;
    // Each tick activates one scene: this one brings in "Second" and the next replaces it with
    // "Arena". Both were ready after the ten frames above.
    rt.tick();
    EXPECT_EQ(scenes.activeSceneName(), "Second");
    rt.tick();
    EXPECT_TRUE(second->isDone());
    EXPECT_EQ(scenes.activeSceneName(), "Arena");
}

TEST_F(SceneLoadingTest, ReloadBuildsTheActiveSceneAfresh) {
    auto& scenes = SceneManager::of(rt);
    ASSERT_TRUE(scenes.load("Arena"));
    GameObject* kept = rt.createObject("Resident");
    rt.keepAcrossLoads(*kept);
    Ref<GameObject> oldPlayer = rt.find("Player");
    // Differs from the 1 given in the scene file, so finding 1 again after the reload proves that
    // the object was rebuilt and not reused.
    oldPlayer->getComponent<Fighter>()->attackNum = 40;
    rt.run(30);

    ASSERT_TRUE(scenes.reload());
    EXPECT_FALSE(oldPlayer);
    GameObject* player = rt.find("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->getComponent<Fighter>()->attackNum, 1);
    // Counts all objects with the tag, since find would return one Boss even if the old one were
    // still there.
    EXPECT_EQ(rt.findGameObjectsWithTag("Enemy").size(), 1u) << "no leftovers of the first load";
    EXPECT_EQ(rt.find("Resident"), kept);
    EXPECT_EQ(scenes.activeSceneName(), "Arena");
}

TEST_F(SceneLoadingTest, AFailedLoadChangesNothingAndLeavesNoObjectsBehind) {
    auto& scenes = SceneManager::of(rt);
    ASSERT_TRUE(scenes.load("Second"));
    // Taken after the first load, so any object left by the failed attempts changes the total.
    size_t objects = rt.allObjects().size();
    EXPECT_FALSE(scenes.load("Nowhere"));
    // The same missing scene in the background: the load ends after one tick as done and failed,
    // so a caller waiting for isDone does not wait forever. Each of the two attempts adds one
    // error to the report.
    auto op = scenes.loadAsync("Nowhere");
    rt.tick();
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(op->failed());
    EXPECT_EQ(scenes.activeSceneName(), "Second");
    EXPECT_NE(rt.find("Door"), nullptr);
    EXPECT_EQ(rt.allObjects().size(), objects);
    EXPECT_EQ(Assets::of(rt).report().errors.size(), 2u);
}

// Stands outside the fixture class because it needs the broken content folder.
TEST(SceneLoadingBrokenTest, ASceneWithErrorsIsNotLoadedAndLeavesNoObjects) {
    registerTestTypes();
    Runtime rt;
    // Errors are expected here, so they are kept out of the log; they are still collected in the
    // report, which is checked below.
    Assets::of(rt).setLogErrors(false);
    Assets::of(rt).setContentDir(fixture("broken"));
    EXPECT_FALSE(SceneManager::of(rt).load("Broken"));
    EXPECT_FALSE(Assets::of(rt).report().ok());
    // Templates read during the failed load may stay in the runtime, so the test looks for
    // leftover scene objects and does not ask for an empty list.
    for (GameObject* go : rt.allObjects())
        EXPECT_TRUE(go->isTemplate()) << go->name;
}
