// The music and sound switches and levels: every source follows them within a frame in every
// scene, the menu's switches and level widgets store them, the interface sounds and the
// voice-overs.
#include <set>
#include <string>
#include <utility>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "game/level/GameManager1.h"
#include "game/menus/Sounds_Manager_NEW.h"
#include "game/menus/main_menu_1.h"
#include "game/menus/music_senstivity_value.h"
#include "game/menus/sound_senstivity_value.h"
#include "game/model/GlobalAudioPlayer.h"
#include "game/model/music_sound_on_off.h"
#include "tests/menus/menus_fixture.h"

namespace menustest {
namespace {

// Tests change the stored switches and levels, or press the menu's own handlers, and then read the
// result from the live sources and voices. A stored change needs a frame to reach the sources,
// while a one-shot can be seen right after the call that plays it.
class AudioSettingsTest : public MenusTest {
  protected:
    // Clips of the one-shots sounding now.
    std::multiset<std::string> oneShots() {
        // A multiset, so a clip sounding twice at once counts twice and a doubled click would fail
        // the checks for exactly one.
        std::multiset<std::string> out;
        for (const qv::AudioVoice& v : qv::AudioSystem::of(*rt).voices())
            if (v.oneShot) out.insert(v.clip.name);
        return out;
    }
    game::main_menu_1& menu() { return *rt->findObjectOfType<game::main_menu_1>(); }
};

TEST_F(AudioSettingsTest, TheSwitchesSilenceEverySourceWithinOneFrameInEveryScene) {
    for (const char* name : {"boot", "main_menu", "1", "sandbox"}) {
        SCOPED_TRACE(name);
        start(name);
        frames(30);
        // An effect on an object of its own, as hits and footsteps are played.
        game::GlobalAudioPlayer::PlaySFXAtPosition("PunchHit", {0, 0, 0});
        // The stored word says whether the kind is muted: "yes" silences it and "no" lets it
        // sound.
        prefs().setString("Sound", "yes");
        frames(1);
        int effects = 0, music = 0;
        for (qv::AudioSource* source : rt->findObjectsOfType<qv::AudioSource>()) {
            auto* settings = source->getComponent<game::music_sound_on_off>();
            // A source without this component would follow neither switch, so even one made during
            // play, like the hit above, has to carry it.
            ASSERT_NE(settings, nullptr) << source->gameObject()->name << " has no switch";
            EXPECT_EQ(source->mute, !settings->isMusic) << source->gameObject()->name;
            (settings->isMusic ? music : effects) += 1;
        }
        // Without an effect among the sources, the loop above would pass while proving nothing
        // about the sound switch.
        EXPECT_GE(effects, 1);
        prefs().setString("Music", "yes");
        prefs().setFloat("sound_value", 0.2f);
        frames(1);
        for (qv::AudioSource* source : rt->findObjectsOfType<qv::AudioSource>()) {
            EXPECT_TRUE(source->mute) << source->gameObject()->name;
            // The level reaches a source even while it is muted. sound_value belongs to the
            // effects, so music sources are passed over here.
            if (!source->getComponent<game::music_sound_on_off>()->isMusic) {
                EXPECT_FLOAT_EQ(source->volume, 0.2f);
            }
        }
        // Puts both switches back, so that the next scene in the list does not start out muted.
        prefs().setString("Sound", "no");
        prefs().setString("Music", "no");
    }
}

TEST_F(AudioSettingsTest, MutedMusicOffDoesNothingNotEvenTheClick) {
    start("main_menu");
    frames(2);
    menu().music_clicked_off(nullptr);
    EXPECT_EQ(prefs().getString("Music"), "yes");
    EXPECT_EQ(oneShots().count("click"), 1u);
    // The first click must have ended before the second press; still sounding, it would be
    // mistaken for a new one.
    frames(60);  // the click has sounded
    ASSERT_EQ(oneShots().count("click"), 0u);
    menu().music_clicked_off(nullptr);
    EXPECT_EQ(oneShots().count("click"), 0u);
    EXPECT_EQ(prefs().getString("Music"), "yes");
    EXPECT_TRUE(menu().isMusicMute);
    menu().music_clicked_on(nullptr);
    EXPECT_EQ(prefs().getString("Music"), "no");
    EXPECT_EQ(oneShots().count("click"), 1u);
}

TEST_F(AudioSettingsTest, InterfaceSoundsNeedASoundVolumeAboveZero) {
    start("main_menu");
    frames(2);
    // Set after the opening frames, straight on the static level. At 0 the clip must not start at
    // all, not merely play silently.
    game::GameManager1::sound_volume = 0;
    menu().LockedButtonClicked();
    EXPECT_EQ(oneShots().count("locked_click"), 0u);
    game::GameManager1::sound_volume = 0.5f;
    menu().LockedButtonClicked();
    EXPECT_EQ(oneShots().count("locked_click"), 1u);
}

TEST_F(AudioSettingsTest, TheLevelWidgetsStepByTenthsWithinTheirEnds) {
    start("main_menu");
    frames(2);
    menu().setting_btn_pressed();
    frames(1);
    auto* music = rt->findObjectOfType<game::music_senstivity_value>();
    auto* sound = rt->findObjectOfType<game::sound_senstivity_value>();
    ASSERT_NE(music, nullptr);
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(music->_NumText->text, "5");  // the boot's seed
    struct Case {
        float stored;
        bool plus;
        float after;
        const char* shown;
    } cases[] = {{1.0f, true, 1.0f, "10"},
                 {0.0f, false, 0.0f, "0"},
                 {0.5f, true, 0.6f, "6"},
                 {0.5f, false, 0.4f, "4"},
                 {0.9f, true, 1.0f, "10"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored) + (c.plus ? " +" : " -"));
        prefs().setFloat("sound_value", c.stored);
        // Makes the widget take up the stored level first; otherwise it would step from the number
        // the previous case left.
        sound->set_value();
        c.plus ? sound->PlusClicked() : sound->MinusClicked();
        EXPECT_FLOAT_EQ(prefs().getFloat("sound_value"), c.after);
        EXPECT_EQ(sound->_NumText->text, c.shown);
        EXPECT_FLOAT_EQ(sound->sen_slider->value(), c.after) << "the slider shows the level too";
        EXPECT_FLOAT_EQ(game::GameManager1::sound_volume, c.after);
    }
    // The slider stores any level; the next plus counts on from the number shown.
    music->sen_slider->setValue(0.37f);
    EXPECT_FLOAT_EQ(prefs().getFloat("music_value"), 0.37f);
    EXPECT_FLOAT_EQ(game::GameManager1::music_volume, 0.37f);
    // 0.37 counts as 4, rounded from 3.7, and one more is 5, hence 0.5. Adding a tenth to the
    // stored level would give 0.47.
    music->PlusClicked();
    EXPECT_FLOAT_EQ(prefs().getFloat("music_value"), 0.5f);
}

TEST_F(AudioSettingsTest, VoiceOversTakeTurnsAndTheLastNeverPlays) {
    start("main_menu");
    qv::GameObject* go = rt->createObject("VoiceOvers");
    go->addComponent<qv::AudioSource>();
    auto* voices = go->addComponent<game::Sounds_Manager_NEW>();
    voices->BG_VoiceOvers = {qv::AudioClipRef("voice_come_on"), qv::AudioClipRef("voice_ready"),
                             qv::AudioClipRef("voice_watch_out"),
                             qv::AudioClipRef("voice_keep_going")};
    std::vector<std::string> played;
    // A voice is listed in every frame it sounds, so its id is remembered to record it once.
    std::set<uint64_t> seen;
    // Runs 65 s at 60 frames a second: lines start at about 0, 10 and so on up to 60 s, which
    // makes seven, with 5 s to spare.
    for (int n = 0; n < 60 * 65; ++n) {
        frames(1);
        for (const qv::AudioVoice& v : qv::AudioSystem::of(*rt).voices())
            if (v.source.get() == go->getComponent<qv::AudioSource>() && seen.insert(v.id).second)
                played.push_back(v.clip.name);
    }
    ASSERT_EQ(played.size(), 7u);  // one at the start, then one every 10 s
    EXPECT_TRUE(played[0] == "voice_ready" || played[0] == "voice_watch_out") << played[0];
    const std::vector<std::string> turns(played.begin() + 1, played.end());
    // The first line is one of entries 1 and 2; from then on the turns run 1, 2, 0 and round
    // again. The count wraps at 3, one short of the four entries, which leaves out
    // voice_keep_going.
    EXPECT_EQ(turns, (std::vector<std::string>{"voice_ready", "voice_watch_out", "voice_come_on",
                                               "voice_ready", "voice_watch_out", "voice_come_on"}));
}

// The steps beside each level's slider show what they do: a minus and a plus (they were arrows
// pointing left and right).
TEST_F(AudioSettingsTest, TheLevelStepsShowAMinusAndAPlus) {
    start("main_menu");
    frames(2);
    menu().setting_btn_pressed();
    frames(2);
    for (const char* level : {"Menu/Settings/Music", "Menu/Settings/Sound"})
        for (auto [button, sprite] : {std::pair{"Minus", "minus"}, std::pair{"Plus", "plus"}}) {
            // Gives paths such as "Menu/Settings/Music/Minus/Icon". The settings were opened above
            // because these icons are looked up by full path, which needs them shown.
            const std::string path = std::string(level) + "/" + button + "/Icon";
            qv::GameObject* go = rt->find(path);
            ASSERT_NE(go, nullptr) << path;
            auto* image = go->getComponent<qv::Image>();
            ASSERT_NE(image, nullptr) << path;
            EXPECT_EQ(image->sprite.name, sprite) << path;
        }
}

}  // namespace
}  // namespace menustest
