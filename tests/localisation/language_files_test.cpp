/*
 * Checks how language files are read, reported and shown. Tests write small XML files into a
 * temporary content folder, and the reader turns one into an id, a name and key/text pairs, or
 * into a list of problems. The manager loads the file listed at the position of the stored
 * language number, and text widgets ask it for the text of their key. Storing a new number does
 * not reload anything by itself: the manager has to be told, and a widget looks its key up again
 * when it is next enabled.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/content/assets.h"
#include "engine/content/language_file.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/services/prefs.h"
#include "engine/ui/right_to_left.h"
#include "engine/ui/text.h"
#include "game/game_types.h"
#include "game/localisation/Langauge_Changer_UI_Text.h"
#include "game/localisation/Language_Changer_Manager.h"
#include "tests/services/service_test_support.h"

using namespace game;

namespace {

// Holds one Text and one Word element, both of which count as entries. The ID equals the position
// at which the tests list this file, so the stored number 6 selects it.
const char* kSpanish = R"(<?xml version="1.0" encoding="utf-8"?>
<Language ID="6" LANG="Spanish">
    <Text key="TIME">TIEMPO</Text>
    <Word key="KILLS">BAJAS</Word>
</Language>
)";

}  // namespace

class LanguageFilesTest : public qvtest::ServicesTest {
  protected:
    // The folder must exist and be set as the content folder before a test wakes a manager, since
    // waking loads the chosen file. The development flag is switched off because it changes what a
    // missing key shows.
    void SetUp() override {
        qvtest::ServicesTest::SetUp();
        registerGameTypes();
        content = dir / "content";
        std::filesystem::create_directories(content / "languages");
        qv::Assets::of(rt).setContentDir(content);
        qv::log::setDevelopmentBuild(false);
    }
    void TearDown() override {
        // The flag is global and outlives the fixture, so a test that fails while it is on would
        // otherwise affect later ones.
        qv::log::setDevelopmentBuild(false);
        qvtest::ServicesTest::TearDown();
    }
    // Takes the name without its extension, as the manager's list does. Writing the same name
    // again replaces the earlier file.
    std::filesystem::path language(const std::string& name, const std::string& xml) {
        std::filesystem::path file = content / "languages" / (name + ".xml");
        writeFile(file, xml);
        return file;
    }
    // Changes the stored number and nothing else; a running manager keeps its loaded texts until
    // language_has_been_changed is called.
    void choose(int n) { qv::Prefs::of(rt).setInt("language_selected", n); }
    // A manager listing the files by language number ("" for no file at a position).
    Language_Changer_Manager* manager(const std::vector<std::string>& files) {
        // Dormant until the list is filled, because the manager picks its file on waking. A file's
        // index in the list is its language number.
        qv::GameObject* go = rt.createDormant("Language Manager");
        auto* m = go->addComponent<Language_Changer_Manager>();
        for (const std::string& f : files)
            m->languageFiles.push_back({f});
        rt.wake(*go);
        return m;
    }
    qv::Text* fileText(const std::string& key) {
        qv::GameObject* go = rt.createDormant("label");
        auto* text = go->addComponent<qv::Text>();
        // The widget takes its key from the text it finds on waking, so the key has to be in place
        // before then.
        text->text = key;
        go->addComponent<Langauge_Changer_UI_Text>();
        rt.wake(*go);
        return text;
    }

    // Members are destroyed with the fixture object, after TearDown, so the runtime is still alive
    // while the base class cleans up.
    qv::Runtime rt;
    std::filesystem::path content;
};

TEST_F(LanguageFilesTest, AGoodFileGivesItsIdNameAndTexts) {
    qv::LanguageFile file = qv::readLanguageFile(language("Spanish", kSpanish));
    ASSERT_TRUE(file.usable());
    EXPECT_EQ(file.id, 6);
    EXPECT_EQ(file.name, "Spanish");
    ASSERT_EQ(file.texts.size(), 2u);
    EXPECT_EQ(file.texts[1], (std::pair<std::string, std::string>{"KILLS", "BAJAS"}));
}

TEST_F(LanguageFilesTest, BadFilesAreReportedWithFileAndLineAndGiveNoTexts) {
    struct Case {
        std::string xml;
        std::string where;  // file:line
        std::string message;
    };
    const std::vector<Case> cases = {
        {"<Language ID=\"1\" LANG=\"English\">\n<Text key=\"A\">a</Text>\n<Text key=\"B\">b\n",
         ":3", "is not valid XML"},
        {"\n<Words ID=\"1\" LANG=\"English\"/>\n", ":2", "needs a \"Language\" root element"},
        {"", ":1", "is not valid XML"},
        {"<Language LANG=\"English\">\n<Text key=\"A\">a</Text>\n</Language>\n", ":1",
         "needs an \"ID\" attribute"},
        {"<Language ID=\"one\" LANG=\"English\"/>\n", ":1", "\"ID\" must be a whole number"},
        {"<Language ID=\"1\">\n</Language>\n", ":1", "needs a \"LANG\" attribute"},
        {"<Language ID=\"1\" LANG=\"English\">\n<Text key=\"A\">a</Text>\n<Text>b</Text>\n"
         "</Language>\n",
         ":3", "the \"Text\" element needs a \"key\" attribute"},
        {"<Language ID=\"1\" LANG=\"English\">\n<Text key=\"A\">a</Text>\n\n<Text "
         "key=\"A\">b</Text>\n</Language>\n",
         ":4", "the key \"A\" is given twice"},
    };
    for (const Case& c : cases) {
        std::filesystem::path file = language("Bad", c.xml);
        qv::LanguageFile read = qv::readLanguageFile(file);
        ASSERT_FALSE(read.usable()) << c.xml;
        // One problem discards the whole file: in the last case the valid first "A" is dropped as
        // well.
        EXPECT_TRUE(read.texts.empty()) << c.xml;
        const std::string described = read.problems.front().describe();
        // The colon added after the line number makes the match exact, so that ":3" cannot be
        // satisfied by ":30".
        EXPECT_NE(described.find(file.string() + c.where + ":"), std::string::npos) << described;
        EXPECT_NE(described.find(c.message), std::string::npos) << described;
    }
    // A file that does not exist is reported as unusable too, instead of giving an empty language.
    qv::LanguageFile missing = qv::readLanguageFile(content / "languages" / "Nowhere.xml");
    EXPECT_FALSE(missing.usable());

    std::vector<qv::ContentError> all = qv::checkLanguageFiles(content);
    ASSERT_EQ(all.size(), 1u) << "the last bad file written is the one left";
    EXPECT_NE(all[0].describe().find("Bad.xml:4"), std::string::npos);
}

TEST_F(LanguageFilesTest, TheManagerServesTheStoredLanguageAndFallsBackToKeys) {
    language("Spanish", kSpanish);
    language("Arabic",
             "<Language ID=\"5\" LANG=\"Arabic\"><Text key=\"TIME\">الوقت</Text>"
             "</Language>");
    choose(6);
    Language_Changer_Manager* m = manager({"", "", "", "", "", "Arabic", "Spanish"});
    EXPECT_EQ(m->Current_Language_Number, 6);
    // The entry is filed under the ID and LANG given inside the file, not under the file's name.
    EXPECT_EQ(m->lang_dictionary.at(6), "Spanish");
    EXPECT_EQ(m->GetText("TIME"), "TIEMPO");
    EXPECT_EQ(m->GetText("RANK"), "RANK") << "a key without a text shows the key";
    qv::log::setDevelopmentBuild(true);
    EXPECT_EQ(m->GetText("RANK"), "Undefined");
    qv::log::setDevelopmentBuild(false);

    choose(5);
    // The loaded texts are still the Spanish ones, yet the answer is the key and not "TIEMPO":
    // texts loaded for 6 do not serve once the stored number is 5.
    EXPECT_EQ(m->GetText("TIME"), "TIME") << "the dictionaries follow a change only on reload";
    m->language_has_been_changed();
    EXPECT_EQ(m->GetText("TIME"), qv::shapeRightToLeft("الوقت"));

    // The list has seven entries, 0 to 6. A reload with no file to load also clears the old texts,
    // so nothing of the previous language shows through.
    choose(9);  // past the list
    m->language_has_been_changed();
    EXPECT_TRUE(m->key_text_dictionary.empty());
    EXPECT_EQ(m->GetText("TIME"), "TIME");
    choose(2);  // an empty position
    m->language_has_been_changed();
    EXPECT_EQ(m->GetText("TIME"), "TIME");
}

TEST_F(LanguageFilesTest, ABrokenFileIsLoggedAndItsLanguageShowsItsKeys) {
    language("Spanish",
             "<Language ID=\"6\" LANG=\"Spanish\">\n<Text key=\"TIME\">TIEMPO</Text>\n"
             "<Text key=\"TIME\">HORA</Text>\n</Language>\n");
    choose(6);
    Language_Changer_Manager* m = manager({"", "", "", "", "", "", "Spanish"});
    EXPECT_TRUE(logged("Spanish.xml:3: the key \"TIME\" is given twice"));
    EXPECT_TRUE(m->lang_dictionary.empty());
    EXPECT_EQ(fileText("TIME")->text, "TIME");
}

TEST_F(LanguageFilesTest, FileTextsKeepTheirKeyAndTheFirstManagerStaysResident) {
    language("Spanish", kSpanish);
    language("Default",
             "<Language ID=\"0\" LANG=\"English\"><Text key=\"TIME\">TIME</Text>"
             "<Text key=\"KILLS\">KILLS</Text></Language>");
    qv::Text* before = fileText("TIME");
    EXPECT_EQ(before->text, "TIME") << "without a manager the text stays";

    Language_Changer_Manager* first = manager({"Default", "", "", "", "", "", "Spanish"});
    EXPECT_EQ(fileText("KILLS")->text, "KILLS") << "no language stored: the first file serves";
    choose(6);
    first->language_has_been_changed();
    qv::Text* kills = fileText("KILLS");
    EXPECT_EQ(kills->text, "BAJAS");
    auto* widget = kills->gameObject()->getComponent<Langauge_Changer_UI_Text>();
    // temp holds the key while the label shows "BAJAS". Looking up the shown text instead would
    // find no such key and leave "BAJAS" on screen.
    EXPECT_EQ(widget->temp, "KILLS");
    choose(0);
    first->language_has_been_changed();
    // Switching the object off and on runs the widget's enable step, which is where it asks the
    // manager again.
    kills->gameObject()->setActive(false);
    kills->gameObject()->setActive(true);
    EXPECT_EQ(kills->text, "KILLS") << "the key, not the shown text, is looked up again";

    // Starting a scene clears ordinary objects, so a manager that is still alive has been kept
    // across the change.
    rt.beginScene("next");
    ASSERT_TRUE(first->alive());
    // Held through a Ref because the copy destroys itself: the Ref then tests false, where a plain
    // pointer would dangle.
    qv::Ref<Language_Changer_Manager> copy(manager({"Default"}));
    rt.tick();
    EXPECT_FALSE(copy) << "a later copy removes itself";
    EXPECT_EQ(Language_Changer_Manager::instance.get().get(), first)
        << "and the resident one keeps serving";
}
