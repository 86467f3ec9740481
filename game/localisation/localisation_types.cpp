/*
 * Registers the localisation components and the Word_is enum with the type registry under their
 * names. It can be called repeatedly, as later calls return at once.
 */
#include "game/localisation/localisation_types.h"

#include "engine/core/register.h"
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
#include "game/localisation/Word_is.h"
#include "game/localisation/lang_button_on_off.h"

namespace game {

void registerLocalisationTypes() {
    auto& reg = qv::types();
    // Language_Changer stands for the whole set here: once it is known, everything below is
    // skipped. Registering it separately beforehand would therefore leave the other types out.
    if (reg.of<Language_Changer>()) return;
    // Each name is paired with its position, so the third name gets the value 2. The order of
    // wordNames() has to follow the values of Word_is, because Language_Changer also uses the enum
    // value as an index into that list.
    std::vector<std::pair<std::string, int>> words;
    for (size_t i = 0; i < wordNames().size(); ++i)
        words.emplace_back(wordNames()[i], static_cast<int>(i));
    reg.addEnum<Word_is>("Word_is", std::move(words));
    reg.addComponent<English>(English::kTypeName);
    reg.addComponent<Chinese>(Chinese::kTypeName);
    reg.addComponent<Turkey>(Turkey::kTypeName);
    reg.addComponent<Russia>(Russia::kTypeName);
    reg.addComponent<Arabic>(Arabic::kTypeName);
    reg.addComponent<Spanish>(Spanish::kTypeName);
    reg.addComponent<Vietniem>(Vietniem::kTypeName);
    reg.addComponent<Indonesia>(Indonesia::kTypeName);
    reg.addComponent<Japanese>(Japanese::kTypeName);
    reg.addComponent<Language_Changer>("Language_Changer");
    reg.addComponent<Language_Changer_Manager>("Language_Changer_Manager");
    reg.addComponent<Langauge_Changer_UI_Text>("Langauge_Changer_UI_Text");
    reg.addComponent<lang_button_on_off>("lang_button_on_off");
}

}  // namespace game
