#pragma once
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "game/localisation/Word_is.h"
#include "game/model/Singleton.h"

namespace game {

// Shared body of the nine word tables: T gives its words in T::kWords, one per Word_is value.
template <class T>
class WordTable : public Singleton<T> {
  public:
    std::vector<std::string> Texts;

    // (Re)builds Texts with `temp` entries; entries past the built-in words stay empty.
    void set__words(int temp) {
        Texts.assign(static_cast<size_t>(temp > 0 ? temp : 0), std::string());
        for (size_t i = 0; i < Texts.size() && i < T::kWords.size(); ++i)
            Texts[i] = T::kWords[i];
    }
    void save_words(int temp) { set__words(temp); }

    // Sends "translated_text_is" with the text at `temp` to `reciever`; an index outside the
    // table sends nothing.
    void what_is_translataion(int temp, qv::GameObject* reciever) {
        if (temp < 0 || static_cast<size_t>(temp) >= Texts.size() || !reciever) return;
        reciever->sendMessage("translated_text_is", Texts[static_cast<size_t>(temp)]);
    }

    static void describe(qv::TypeBuilder<T>& t) {
        t.template base<qv::Behaviour>();
        // The member sits in this base; the builder wants it as a member of T.
        t.field("Texts", static_cast<std::vector<std::string> T::*>(&WordTable<T>::Texts))
            .method("set__words", &T::set__words)
            .method("save_words", &T::save_words);
    }
};

}  // namespace game
