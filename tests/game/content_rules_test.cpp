// Content the game cannot play is a content error naming the file, the object and the field.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/content/content_checker.h"
#include "game/game_types.h"
#include "tests/services/service_test_support.h"

namespace {

using ContentRulesTest = qvtest::ServicesTest;

// A scene of one object with one component.
std::string scene(const std::string& type, const std::string& fields,
                  const std::string& transform = "") {
    // The fields and the transform go in as raw JSON, so a caller passes a whole object such as
    // {"mass": 0}. An empty transform text leaves that member out altogether.
    return "{\"objects\": [{\"name\": \"Thing\"" +
           (transform.empty() ? "" : ", \"transform\": " + transform) +
           ", \"components\": [{\"type\": \"" + type + "\", \"fields\": " + fields + "}]}]}";
}

// Each row is written to disk and run through the whole checker. It passes when exactly one
// reported error matches its file, object, field and words together; unrelated errors beside it do
// not fail the row.
TEST_F(ContentRulesTest, UnplayableValuesAreErrorsNamingFileObjectAndField) {
    game::registerGameTypes();
    struct Case {
        const char* file;
        std::string text;
        // Empty for the settings rows, whose values belong to no object.
        const char* object;
        // The path as the checker spells it: component type, then member, with indexes from zero
        // for nested lists, as in LEVELS[0].Waves[0]. A setting is named by its member alone.
        const char* field;
        // A piece looked for inside the message, so a row may stop before a bound, as "must be
        // from 0 to" does.
        const char* says;
    };
    const std::string waves =
        "{\"Enemy_Spawn_Points\": [{\"ref\": \"Thing\"}], "
        "\"Enemy_Prefabs\": [\"Nobody\"], \"LEVELS\": ";
    // The huge values test two different rules. 1e30 still fits in a float and so fails on the
    // field's range, while 1e300 is beyond the largest float, about 3.4e38, and gets the message
    // about not fitting.
    const std::vector<Case> cases = {
        {"scenes/S.json", scene("Rigidbody", "{\"mass\": 0}"), "Thing", "Rigidbody.mass",
         "must be above 0"},
        {"scenes/S.json", scene("Rigidbody", "{\"mass\": 1e30}"), "Thing", "Rigidbody.mass",
         "at most 1e+06"},
        {"scenes/S.json", scene("SphereCollider", "{\"radius\": -1}"), "Thing",
         "SphereCollider.radius", "must be from 0 to"},
        {"scenes/S.json", scene("CapsuleCollider", "{\"height\": -2}"), "Thing",
         "CapsuleCollider.height", "must be from 0 to"},
        {"scenes/S.json", scene("BoxCollider", "{\"size\": [1, -1, 1]}"), "Thing",
         "BoxCollider.size", "each part must be from 0"},
        {"scenes/S.json", scene("Rigidbody", "{}", "{\"scale\": [1, -1, 1]}"), "Thing",
         "transform.scale", "each part must be from 0"},
        {"scenes/S.json", scene("HealthSystem", "{\"MaxHp\": -5}"), "Thing", "HealthSystem.MaxHp",
         "must be from 0"},
        {"scenes/S.json", scene("Animator", "{\"speed\": 1e30}"), "Thing", "Animator.speed",
         "must be from -100 to 100"},
        {"scenes/S.json", scene("Rigidbody", "{\"drag\": 1e300}"), "Thing", "Rigidbody.drag",
         "does not fit in a float"},
        {"settings/GameSettings.json", "{\"timeScale\": -1}", "", "timeScale", "must be from 0"},
        {"settings/GameSettings.json", "{\"framerate\": 0}", "", "framerate", "must be from 1"},
        {"scenes/S.json", scene("game_starter", "{\"PlayerPrefab\": []}"), "Thing",
         "game_starter.PlayerPrefab", "must not be empty"},
        {"scenes/S.json", scene("game_starter", "{\"levels\": []}"), "Thing", "game_starter.levels",
         "must not be empty"},
        {"scenes/S.json", scene("EnemyWave_System", "{\"LEVELS\": []}"), "Thing",
         "EnemyWave_System.LEVELS", "must not be empty"},
        {"scenes/S.json", scene("EnemyWave_System", "{\"Enemy_Prefabs\": []}"), "Thing",
         "EnemyWave_System.Enemy_Prefabs", "must not be empty"},
        {"scenes/S.json", scene("EnemyWave_System", "{\"Enemy_Spawn_Points\": []}"), "Thing",
         "EnemyWave_System.Enemy_Spawn_Points", "must not be empty"},
        {"scenes/S.json",
         scene("EnemyAI", "{\"AttackList\": [{\"animTrigger\": \"Punch1\"}, null]}"), "Thing",
         "EnemyAI.AttackList", "entry 1 is missing"},
        {"scenes/S.json", scene("EnemyWave_System", "{\"LEVELS\": [{\"Waves\": []}]}"), "Thing",
         "EnemyWave_System.LEVELS[0].Waves", "must not be empty"},
        {"scenes/S.json",
         scene("EnemyWave_System",
               "{\"LEVELS\": [{\"Waves\": [{\"NumOfEnemies_In_Wave\": 0}], "
               "\"NumOf_MaxAttackers\": 1}]}"),
         "Thing", "EnemyWave_System.LEVELS[0].Waves[0].NumOfEnemies_In_Wave", "must be from 1"},
        // A later wave smaller than the opening batch: the level would never start.
        {"scenes/S.json",
         scene("EnemyWave_System",
               "{\"LEVELS\": [{\"Waves\": [{\"NumOfEnemies_In_Wave\": 3}], "
               "\"NumOf_MaxAttackers\": 1}, {\"Waves\": [{\"NumOfEnemies_In_Wave\": 6}, "
               "{\"NumOfEnemies_In_Wave\": 5}], \"NumOf_MaxAttackers\": 6}]}"),
         "Thing", "EnemyWave_System.LEVELS",
         "entry 1 wave 1 counts 5 enemies, fewer than its opening batch of 6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A file left by the row before could add errors of its own, so the folder is emptied for
        // each row. That takes the subfolders too, hence both are made again.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "scenes");
        std::filesystem::create_directories(dir / "settings");
        // A settings row still needs a scene beside it, because a content folder without scenes is
        // an error in itself, as the next test checks.
        if (std::string(c.file) != "scenes/S.json")
            writeFile(dir / "scenes" / "S.json", "{\"objects\": []}");
        writeFile(dir / c.file, c.text);
        qv::ContentReport report = qv::checkContent(dir);
        std::string all;
        int matches = 0;
        for (const auto& e : report.errors) {
            all += e.describe() + "\n";
            // The comparison counts as 0 or 1. All four parts must hold for the same error, so the
            // right field reported for the wrong object adds nothing.
            matches += e.file == (dir / c.file).string() && e.objectPath == c.object &&
                       e.field == c.field && e.message.find(c.says) != std::string::npos;
        }
        // Zero means the rule did not fire or named another place; two means one mistake was
        // reported twice. The joined list of errors is printed to tell which.
        EXPECT_EQ(matches, 1) << all;
    }
}

TEST_F(ContentRulesTest, AContentFolderWithoutScenesIsAnError) {
    game::registerGameTypes();
    // The content folder is there and has something in it, so the error can only be about the
    // scenes.
    std::filesystem::create_directories(dir / "templates");
    qv::ContentReport report = qv::checkContent(dir);
    int said = 0;
    for (const auto& e : report.errors)
        said += e.file == dir.string() && e.message == "has no scenes (scenes/*.json)";
    // The error names the folder itself, as there is no single file to blame.
    EXPECT_EQ(said, 1);
}

}  // namespace
