/*
 * Builds scenes from content, without a window, and compares the size of their rendered texts with
 * the boxes their widgets get. The fixture supplies the fonts, a runtime and a 1280 by 720 screen.
 * The first test works out what each translated widget would show in a language, then passes it to
 * app::fitText with the fixture's measure as callback. The second finds the inked pixels of each
 * locked level's number and checks that box against the lock's. The last replaces the fonts with
 * arithmetic, so the sizing rule is checked without any installed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "app/desktop/font_library.h"
#include "app/desktop/text_cache.h"
#include "app/desktop/text_fit.h"
#include "engine/content/assets.h"
#include "engine/content/language_file.h"
#include "engine/content/object_builder.h"
#include "engine/content/object_dump.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/math/rect.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/game_types.h"
#include "game/localisation/Arabic.h"
#include "game/localisation/Chinese.h"
#include "game/localisation/English.h"
#include "game/localisation/Indonesia.h"
#include "game/localisation/Japanese.h"
#include "game/localisation/Langauge_Changer_UI_Text.h"
#include "game/localisation/Language_Changer.h"
#include "game/localisation/Language_Changer_Manager.h"
#include "game/localisation/Russia.h"
#include "game/localisation/Spanish.h"
#include "game/localisation/Turkey.h"
#include "game/localisation/Vietniem.h"
#include "game/localisation/language_display.h"
#include "tests/test_support.h"

// Every translated text of every scene, in each of the nine languages, measured with the
// window's fonts in its widget at the reference resolution: none may spill out of its box.
namespace {

// Languages are numbered from 1 to 9; slot 0 repeats English so that the number can be the index.
// The index is not checked, so callers must stay within 0 to 9.
const game::WordList& table(int language) {
    static const game::WordList* tables[] = {&game::English::kWords,   &game::English::kWords,
                                             &game::Chinese::kWords,   &game::Turkey::kWords,
                                             &game::Russia::kWords,    &game::Arabic::kWords,
                                             &game::Spanish::kWords,   &game::Vietniem::kWords,
                                             &game::Indonesia::kWords, &game::Japanese::kWords};
    return *tables[language];
}

// The object at `path` (names from a root, separated by '/'), shown or not; null when none.
qv::GameObject* findBuilt(const std::vector<qv::GameObject*>& roots, const std::string& path) {
    std::vector<qv::GameObject*> level = roots;
    qv::GameObject* found = nullptr;
    // Each turn takes one name and searches only the children of the object found before it. For
    // the last name find returns npos, which min turns into the path's length, so from ends one
    // past it and the loop stops.
    for (size_t from = 0; from <= path.size();) {
        const size_t to = std::min(path.find('/', from), path.size());
        const std::string name = path.substr(from, to - from);
        found = nullptr;
        // There is no break, so among siblings of the same name the last one wins.
        for (qv::GameObject* go : level)
            if (go->name == name) found = go;
        if (!found) return nullptr;
        level.clear();
        for (qv::Transform* child : found->transform()->children())
            level.push_back(child->gameObject());
        from = to + 1;
    }
    return found;
}

// Appends go and everything below it, parents before children. The list is not cleared, so calls
// for several roots add up to one list.
void collect(qv::GameObject* go, std::vector<qv::GameObject*>& out) {
    out.push_back(go);
    for (qv::Transform* child : go->transform()->children())
        collect(child->gameObject(), out);
}

}  // namespace

class TextFitTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (TTF_Init() != 0) GTEST_SKIP() << TTF_GetError();
        fonts = std::make_unique<app::FontLibrary>();
        if (!fonts->usable()) GTEST_SKIP() << "no fonts installed";
        game::registerGameTypes();
        qv::Screen::setSize(1280, 720);
        qv::Assets::of(rt).setContentDir(qvtest::sourcePath("content"));
    }
    void TearDown() override {
        // SDL_ttf needs its fonts closed before TTF_Quit, so the library is released first.
        fonts.reset();
        TTF_Quit();
    }

    // Renders the text just to read its size, then frees the surface. On failure it returns false
    // and leaves w and h as they were.
    bool measure(const std::string& text, int size, int wrap, int& w, int& h) {
        SDL_Surface* s =
            app::renderTextSurface(*fonts, text, size, true, true, wrap, app::TextAlign::Center);
        if (!s) return false;
        w = s->w;
        h = s->h;
        SDL_FreeSurface(s);
        return true;
    }

    std::unique_ptr<app::FontLibrary> fonts;
    qv::Runtime rt;
};

TEST_F(TextFitTest, EveryTranslatedTextFitsItsBoxInEveryLanguage) {
    qv::Assets& assets = qv::Assets::of(rt);
    int checked = 0;
    for (const char* scene : {"boot", "main_menu", "1"}) {
        qv::ObjectBuilder builder(rt, assets, assets.sceneFile(scene));
        ASSERT_TRUE(builder.read()) << scene;
        builder.buildScene();
        builder.writeFields();
        ASSERT_FALSE(builder.failed()) << scene;
        std::vector<qv::GameObject*> objects;
        for (qv::GameObject* root : builder.roots())
            collect(root, objects);
        // Scenes without a language manager read the files the level's manager lists.
        std::vector<qv::LanguageFileRef> files;
        // Takes the list from whichever manager comes last in tree order.
        for (qv::GameObject* go : objects)
            if (auto* manager = go->getComponent<game::Language_Changer_Manager>())
                files = manager->languageFiles;
        // Ten entries for nine languages, because the list is indexed by language number and entry
        // 0 is not read here. Stopping here also keeps the indexing below in range.
        ASSERT_EQ(files.size(), 10u) << scene << " lists a language file per language";
        std::map<int, std::map<std::string, std::string>> fileTexts;
        for (int language = 1; language <= 9; ++language) {
            qv::LanguageFile file = qv::readLanguageFile(assets.file(
                qv::AssetKind::LanguageFile, files[static_cast<size_t>(language)].name));
            ASSERT_TRUE(file.usable()) << files[static_cast<size_t>(language)].name;
            EXPECT_EQ(file.id, language);
            for (auto& [key, text] : file.texts)
                fileTexts[language][key] = text;
        }
        // Content extends templates that FightControls and the panels use: also measured when
        // they are part of the scene's tree.
        for (qv::GameObject* go : objects) {
            // A widget counts only if it has a text, a box and at least one of the two translating
            // components. When it has both, Language_Changer decides what is shown.
            auto* text = go->getComponent<qv::Text>();
            auto* word = go->getComponent<game::Language_Changer>();
            auto* fileBased = go->getComponent<game::Langauge_Changer_UI_Text>();
            auto* rect = go->getComponent<qv::RectTransform>();
            if (!text || !rect || (!word && !fileBased)) continue;
            // Font sizes are in the widget's own units, while screenRect gives the box on the
            // screen, so sizes are multiplied by the scale: size 20 at scale 1.5 is measured at
            // 30. The absolute value keeps a mirrored widget's size positive.
            const float scale = std::fabs(rect->placement().scale.y);
            for (int language = 1; language <= 9; ++language) {
                std::string shown;
                // The text comes from one of three places: the widget's own list, the language's
                // word table, or the language file. The list is used when the widget is marked as
                // having its own text, or when it is not empty and CheckForFills agrees.
                if (word &&
                    (word->is_own_text || (!word->extra_text.empty() && word->CheckForFills()))) {
                    EXPECT_EQ(word->extra_text.size(), 10u)
                        << scene << ": " << qv::hierarchyPath(*go)
                        << " has a text for every language";
                    const auto at = static_cast<size_t>(language);
                    // A list that is too short has already been reported above; falling back to
                    // the widget's text avoids reading past its end and lets the remaining widgets
                    // be checked.
                    shown = at < word->extra_text.size() ? word->extra_text[at] : text->text;
                } else if (word) {
                    shown = table(language)[static_cast<size_t>(word->word_text_is)];
                } else {
                    auto& texts = fileTexts[language];
                    EXPECT_TRUE(texts.contains(text->text))
                        << files[static_cast<size_t>(language)].name << " has no \"" << text->text
                        << "\" (" << scene << ": " << qv::hierarchyPath(*go) << ")";
                    // The text written in the scene is itself the key into the language file. A
                    // missing key leaves that text in place, so its fit is still measured.
                    shown = texts.contains(text->text) ? texts[text->text] : text->text;
                }
                // Converted before measuring, so the fit is judged on the converted string.
                shown = game::textForLanguage(shown, language);
                app::UiText ui;
                ui.rect = rect->screenRect();
                ui.text = shown;
                ui.size = static_cast<float>(text->fontSize) * scale;
                if (text->bestFit) {
                    // Casting drops the fraction, so a minimum of 3 at scale 0.25 gives 0.75, then
                    // 0, and is raised to 1. The maximum is likewise kept from falling below the
                    // minimum.
                    ui.bestFitMin = std::max(1, static_cast<int>(text->bestFitMinSize * scale));
                    ui.bestFitMax =
                        std::max(ui.bestFitMin, static_cast<int>(text->bestFitMaxSize * scale));
                }
                app::TextFit fit =
                    app::fitText(ui, [&](const std::string& t, int s, int w, int& width,
                                         int& height) { return measure(t, s, w, width, height); });
                EXPECT_TRUE(fit.fits) << scene << ": " << qv::hierarchyPath(*go) << ", language "
                                      << language << ": \"" << shown << "\" in " << ui.rect.width
                                      << "x" << ui.rect.height << " at " << fit.size << " px";
                ++checked;
            }
        }
        // The scenes share one runtime, so this one's objects are removed before the next is
        // built.
        builder.destroyBuilt();
    }
    // Guards against passing with nothing measured: more than 540 checks means more than 60
    // widgets in nine languages.
    EXPECT_GT(checked, 9 * 60) << "the scenes' translated texts were all found";
}

// A locked level's number and its lock share the button: the lock sits in the corner, clear of
// the letters of every number up to 21 (it cut into the second digit of 10 and on).
TEST_F(TextFitTest, LockedLevelNumbersClearTheirLocks) {
    qv::Assets& assets = qv::Assets::of(rt);
    qv::ObjectBuilder builder(rt, assets, assets.sceneFile("main_menu"));
    ASSERT_TRUE(builder.read());
    builder.buildScene();
    builder.writeFields();
    ASSERT_FALSE(builder.failed());
    int checked = 0;
    for (int level = 1;; ++level) {
        const std::string button = "Menu/LevelSelection/Grid/Level" + std::to_string(level);
        qv::GameObject* label = findBuilt(builder.roots(), button + "/Locked/Label");
        qv::GameObject* lock = findBuilt(builder.roots(), button + "/Locked/Lock");
        // The first level without a label or a lock ends the loop; the count at the end catches
        // stopping too early.
        if (!label || !lock) break;
        SCOPED_TRACE(button);
        auto* text = label->getComponent<qv::Text>();
        ASSERT_NE(text, nullptr);
        SDL_Surface* s = app::renderTextSurface(*fonts, std::to_string(level), text->fontSize, true,
                                                true, 0, app::TextAlign::Center);
        ASSERT_NE(s, nullptr);
        // The letters' box in the surface: the pixels with ink.
        int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
        SDL_LockSurface(s);
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x)
                if (static_cast<const Uint8*>(s->pixels)[y * s->pitch + x * 4 + 3] > 64) {
                    x0 = std::min(x0, x), x1 = std::max(x1, x);
                    y0 = std::min(y0, y), y1 = std::max(y1, y);
                }
        SDL_UnlockSurface(s);
        const int w = s->w, h = s->h;
        SDL_FreeSurface(s);
        // The bounds start inside out, with x1 at -1, so a surface without ink fails here.
        ASSERT_GE(x1, x0);
        // Centred in the label's box as the window draws it; screen y runs up, surface rows down.
        const qv::Rect box = label->getComponent<qv::RectTransform>()->screenRect();
        const float left = box.x + (box.width - static_cast<float>(w)) / 2;
        // Half of the spare height is left above the surface: a box 100 tall at y 200 with a
        // surface 40 tall puts the top at 300 - 30 = 270.
        const float top = box.y + box.height - (box.height - static_cast<float>(h)) / 2;
        // The bottom edge lies below the last inked row, hence y1 + 1. With top at 270 and ink in
        // rows 8 to 31, the box starts at 238 and is 24 tall, reaching 262.
        const qv::Rect ink{left + static_cast<float>(x0), top - static_cast<float>(y1 + 1),
                           static_cast<float>(x1 - x0 + 1), static_cast<float>(y1 - y0 + 1)};
        const qv::Rect r = lock->getComponent<qv::RectTransform>()->screenRect();
        // Two boxes are clear of each other when one lies wholly to one side of the other;
        // touching edges are allowed.
        EXPECT_TRUE(r.x >= ink.x + ink.width || ink.x >= r.x + r.width ||
                    r.y >= ink.y + ink.height || ink.y >= r.y + r.height)
            << "the lock at " << r.x << ", " << r.y << " (" << r.width << " x " << r.height
            << ") covers the number's letters at " << ink.x << ", " << ink.y << " (" << ink.width
            << " x " << ink.height << ")";
        ++checked;
    }
    EXPECT_EQ(checked, 21) << "the level buttons were all found";
    builder.destroyBuilt();
}

// Best fit with measures of a Latin font (lines 1.36 sizes tall) and an Arabic one (2.11, as
// Noto's): an Arabic text is drawn at the size of a Latin text of the same width in the same
// box, on one line or on two, instead of two thirds of it.
TEST(TextFitRuleTest, ATallerScriptsLinesAreCountedAtTheLatinLineHeight) {
    // Stands in for the fonts with the same signature as the fixture's measure. Words are counted
    // by their spaces, which works on UTF-8 Arabic too, as no multi-byte letter contains a space
    // byte.
    auto measure = [](const std::string& text, int size, int wrap, int& width, int& height) {
        const float line = app::scriptOf(text) == app::Script::Arabic ? 2.11f : 1.36f;
        // Every text of this test is four letters a word, half a size wide each.
        const int words = static_cast<int>(std::count(text.begin(), text.end(), ' ')) + 1;
        // A word and its space take two and a half sizes, 100 px at size 40, so a wrap of 150
        // holds one word a line. A wrap of 0 means a single line, and at least one word is placed
        // on each line, which also keeps the next division valid.
        const int perLine = wrap > 0 ? std::max(1, wrap / (2 * size + size / 2)) : words;
        // Rounds up: three words at two a line need two lines.
        const int lines = (words + perLine - 1) / perLine;
        width = std::min(words, perLine) * (2 * size + size / 2);
        height = static_cast<int>(std::lround(static_cast<float>(lines) * line * size));
        return true;
    };
    struct Case {
        const char* latin;
        const char* arabic;
        float width, height;
    };
    // By height alone, both boxes let Latin reach 51 px and Arabic only 33. In the second, two
    // lines at 51 px are 2 x 1.36 x 51, about 139 of 140, while Arabic at 34 px would already need
    // 143.
    const Case cases[] = {{"KNIF", "سكين", 400, 70}, {"KNIF KNIF", "سكين سكين", 150, 140}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.latin);
        app::UiText t;
        t.rect = {0, 0, c.width, c.height};
        t.bestFitMin = 10;
        t.bestFitMax = 80;
        t.text = c.latin;
        const app::TextFit latin = app::fitText(t, measure);
        t.text = c.arabic;
        const app::TextFit arabic = app::fitText(t, measure);
        EXPECT_TRUE(latin.fits && arabic.fits);
        // Rules out the two sizes agreeing merely because Latin had shrunk to Arabic's 33.
        EXPECT_GT(latin.size, 40);
        EXPECT_EQ(arabic.size, latin.size);
    }
}
