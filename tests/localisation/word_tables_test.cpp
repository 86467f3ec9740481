/*
 * Checks the built-in word tables and the widget that shows words from them. The first test
 * compares the tables directly, index by index, with the list of word names and the English texts.
 * The others store a language number, build a sleeping label and wake it, and the widget then
 * chooses between its own texts, the word table of that language and the text the scene gave it.
 * That choice is made when the widget is enabled, so its fields must be set before waking, and a
 * later language change shows after it is switched off and on.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/services/prefs.h"
#include "engine/ui/right_to_left.h"
#include "engine/ui/text.h"
#include "game/game_types.h"
#include "game/localisation/Arabic.h"
#include "game/localisation/Chinese.h"
#include "game/localisation/English.h"
#include "game/localisation/Indonesia.h"
#include "game/localisation/Japanese.h"
#include "game/localisation/Language_Changer.h"
#include "game/localisation/Russia.h"
#include "game/localisation/Spanish.h"
#include "game/localisation/Turkey.h"
#include "game/localisation/Vietniem.h"
#include "tests/services/service_test_support.h"

using namespace game;

namespace {

// Refers to the word list without copying it, so the list has to outlive the entry. latinScript
// tells whether a text made of plain ASCII letters is acceptable for the language.
struct Table {
    const char* name;
    const WordList& words;
    bool latinScript;
};

// English is absent because it is the text the others are compared with. The tables stand in the
// order of their language numbers, from 2 for Chinese to 9 for Japanese.
const std::vector<Table>& translatedTables() {
    static const std::vector<Table> tables = {
        {"Chinese", Chinese::kWords, false},    {"Turkey", Turkey::kWords, true},
        {"Russia", Russia::kWords, false},      {"Arabic", Arabic::kWords, false},
        {"Spanish", Spanish::kWords, true},     {"Vietniem", Vietniem::kWords, true},
        {"Indonesia", Indonesia::kWords, true}, {"Japanese", Japanese::kWords, false},
    };
    return tables;
}

// Words whose translation is rightly spelt as the English one: proper names, or the very
// same word in that language.
const std::set<std::pair<std::string, Word_is>> kSameAsEnglish = {
    {"Spanish", Word_is::No},
};

// UTF-8 writes characters outside ASCII with bytes of 0x80 and above, so one such byte is enough.
// Reading them as unsigned char matters: where char is signed, these bytes are negative and the
// comparison would fail.
bool hasNonAscii(const std::string& s) {
    for (unsigned char c : s)
        if (c >= 0x80) return true;
    return false;
}

}  // namespace

TEST(WordTables, EveryTableHasOneTranslatedTextPerWord) {
    ASSERT_EQ(wordNames().size(), 97u);
    EXPECT_STREQ(wordNames()[0], "RateUs");
    EXPECT_STREQ(wordNames()[96], "youLostTryAgain");
    EXPECT_STREQ(English::kWords[0], "RATE US");
    EXPECT_STREQ(English::kWords[static_cast<int>(Word_is::youLostTryAgain)],
                 "you lost, try again");
    for (const char* english : English::kWords)
        EXPECT_STRNE(english, "") << "English";
    for (const Table& table : translatedTables()) {
        // An ASSERT, because the loop below uses the same index in the English table and in the
        // word names.
        ASSERT_EQ(table.words.size(), 97u) << table.name;
        std::set<std::string> distinct;
        for (size_t i = 0; i < table.words.size(); ++i) {
            const std::string text = table.words[i];
            // A word's enum value is its index in every table, so the order of the rows must match
            // the enum.
            const Word_is word = static_cast<Word_is>(i);
            EXPECT_FALSE(text.empty()) << table.name << " " << wordNames()[i];
            distinct.insert(text);
            if (!kSameAsEnglish.contains({table.name, word})) {
                EXPECT_NE(text, English::kWords[i]) << table.name << " " << wordNames()[i];
            }
            // Tables in other scripts are written in them, not left in Latin letters.
            if (!table.latinScript) {
                EXPECT_TRUE(hasNonAscii(text)) << table.name << " " << wordNames()[i];
            }
        }
        // A table of one repeated placeholder would pass the checks above.
        EXPECT_GT(distinct.size(), 85u) << table.name;
    }
    // The example rows of the tables.
    EXPECT_STREQ(Spanish::kWords[static_cast<int>(Word_is::youLostTryAgain)],
                 "perdiste, intenta de nuevo");
}

// Builds one label at a time: widget() prepares it asleep, the test may then adjust changer, and
// show() wakes it. changer refers to the latest label, so show() must come before the next
// widget() call.
class LanguageChangerTest : public qvtest::ServicesTest {
  protected:
    void SetUp() override {
        qvtest::ServicesTest::SetUp();
        registerGameTypes();
    }
    void choose(int language) { qv::Prefs::of(rt).setInt("language_selected", language); }
    // A text widget with a Language_Changer showing `word`, asleep until show().
    qv::Text* widget(Word_is word, const std::string& sceneText = "SCENE") {
        // Sleeping keeps the widget from choosing its text before the word and any own texts are
        // set.
        qv::GameObject* go = rt.createDormant("label");
        auto* text = go->addComponent<qv::Text>();
        text->text = sceneText;
        changer = go->addComponent<Language_Changer>();
        changer->word_text_is = word;
        return text;
    }
    void show() { rt.wake(*changer->gameObject()); }

    qv::Runtime rt;
    Language_Changer* changer = nullptr;
};

TEST_F(LanguageChangerTest, TheStoredLanguageChoosesTheTable) {
    struct Case {
        int language;
        Word_is word;
        std::string shown;
    };
    // Language 1 is English and 9 is the last table, so 0 and 10 lie just outside on either side
    // and leave the scene's text alone. Arabic, number 5, has its own test because its text is
    // reshaped before it is shown.
    const std::vector<Case> cases = {
        {0, Word_is::RateUs, "SCENE"},  // no language chosen: the scene's text stays
        {1, Word_is::Play, "PLAY"},
        {2, Word_is::Settings, "设置"},
        {3, Word_is::RateUs, "BİZİ DEĞERLENDİRİN"},
        {4, Word_is::Victory, "ПОБЕДА"},
        {6, Word_is::youLostTryAgain, "perdiste, intenta de nuevo"},
        {7, Word_is::Settings, "CÀI ĐẶT"},
        {8, Word_is::Store, "TOKO"},
        {9, Word_is::Start, "スタート"},
        {10, Word_is::Play, "SCENE"},  // a number past the tables shows nothing new
    };
    for (const Case& c : cases) {
        choose(c.language);
        qv::Text* text = widget(c.word);
        show();
        EXPECT_EQ(text->text, c.shown) << "language " << c.language;
        // The static number follows the stored setting even when no table belongs to it, as with 0
        // and 10.
        EXPECT_EQ(Language_Changer::language_number.get(), c.language);
    }
}

TEST_F(LanguageChangerTest, ArabicIsShapedInTheWordTableAndTheWidgetsOwnTexts) {
    choose(5);
    qv::Text* fromTable = widget(Word_is::RateUs);
    show();
    EXPECT_EQ(fromTable->text, qv::shapeRightToLeft("قيمنا"));
    // Makes sure shaping really changes this word; otherwise the check above would also pass for
    // unshaped text.
    EXPECT_NE(fromTable->text, "قيمنا");

    qv::Text* own = widget(Word_is::RateUs);
    changer->is_own_text = true;
    // The language number is the index: six entries reach exactly to 5. The empty ones before it
    // do not matter here, because is_own_text was set by hand.
    changer->extra_text = {"", "", "", "", "", "العب"};
    show();
    EXPECT_EQ(own->text, qv::shapeRightToLeft("العب"));
}

TEST_F(LanguageChangerTest, FullyFilledOwnTextsWinEvenWhenNotAskedFor) {
    choose(3);
    qv::Text* text = widget(Word_is::Play);
    // Ten filled entries cover the numbers 0 to 9, so the widget switches is_own_text on by itself
    // and shows entry 3 instead of the table's "OYNA".
    changer->extra_text = {"zero", "one", "two",   "ÜÇ",    "four",
                           "five", "six", "seven", "eight", "nine"};
    show();
    EXPECT_TRUE(changer->is_own_text);
    EXPECT_EQ(text->text, "ÜÇ");

    // One empty entry: the word table serves instead.
    qv::Text* partly = widget(Word_is::Play);
    // Entry 3 is filled, but the gap at 1 is enough for the list not to be taken up on its own.
    changer->extra_text = {"zero", "", "two", "ÜÇ"};
    show();
    EXPECT_FALSE(changer->is_own_text);
    EXPECT_EQ(partly->text, "OYNA");

    // Own texts that stop before the language keep the scene's text.
    qv::Text* shortList = widget(Word_is::Play);
    changer->is_own_text = true;
    // Two entries cover the numbers 0 and 1, and language 3 lies past them. Since own texts were
    // asked for, the word table does not step in.
    changer->extra_text = {"zero", "one"};
    show();
    EXPECT_EQ(shortList->text, "SCENE");
}

TEST_F(LanguageChangerTest, AWidgetWithoutTextStillLooksTheWordUpAndRefreshesOnEnable) {
    choose(4);
    qv::GameObject* bare = rt.createObject("bare");
    // This object is already awake, so the component runs as soon as it is added. Without a text
    // beside it my_text stays empty, but the word's index and the list of names are still filled
    // in.
    auto* lonely = bare->addComponent<Language_Changer>();
    EXPECT_EQ(lonely->selected_text_count_is, 0);
    EXPECT_EQ(lonely->typesStrings.size(), 97u);
    EXPECT_FALSE(lonely->my_text);

    qv::Text* text = widget(Word_is::Music);
    show();
    EXPECT_EQ(text->text, "МУЗЫКА");
    EXPECT_EQ(changer->selected_text_count_is, static_cast<int>(Word_is::Music));
    choose(6);
    EXPECT_EQ(text->text, "МУЗЫКА") << "a change shows the next time the widget is enabled";
    // Enabling again reads the stored number afresh, so the label moves from language 4 to 6
    // without being rebuilt.
    changer->gameObject()->setActive(false);
    changer->gameObject()->setActive(true);
    EXPECT_EQ(text->text, "MÚSICA");
}

TEST_F(LanguageChangerTest, TheTableAnswersOnlyForIndicesInside) {
    Turkey& table = Turkey::mInstance();
    table.set__words(97);
    ASSERT_EQ(table.Texts.size(), 97u);
    // Replaces the rows instead of adding to them: the size falls from 97 to 3.
    table.save_words(3);
    EXPECT_EQ(table.Texts.size(), 3u);
    qv::Text* text = widget(Word_is::Play);
    show();  // language 0: nothing asked
    // Restores the full table, so that 97 below is the first index past its end and -1 the last
    // one before its start. Both leave the label unchanged, while index 2 writes the Turkish word
    // for Play.
    table.set__words(97);
    table.what_is_translataion(-1, changer->gameObject());
    table.what_is_translataion(97, changer->gameObject());
    EXPECT_EQ(text->text, "SCENE");
    table.what_is_translataion(2, changer->gameObject());
    EXPECT_EQ(text->text, "OYNA");
    EXPECT_TRUE(table.gameObject()->keepAcrossLoads);
}
