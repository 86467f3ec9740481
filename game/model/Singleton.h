#pragma once
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/class_state.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"

namespace game {

// Base of resident components: the one live T, adopted from the scene or created on first
// use. T names its object through T::kTypeName.
template <class T>
class Singleton : public qv::Behaviour {
  public:
    static T& mInstance() {
        if (T* held = instance_.get().get()) return *held;
        qv::Runtime& rt = qv::Runtime::current();
        std::vector<T*> found;
        for (T* t : rt.findObjectsOfType<T>())
            if (!t->gameObject()->destroying()) found.push_back(t);
        if (found.size() == 1) {
            found.front()->gameObject()->name = T::kTypeName;
            instance_ = qv::Ref<T>(found.front());
            return *found.front();
        }
        // Several copies cannot be told apart: none of them is trusted.
        for (T* t : found)
            rt.destroy(t->gameObject());
        qv::GameObject* go = rt.createObject(T::kTypeName);
        T* created = go->template addComponent<T>();
        rt.keepAcrossLoads(*go);
        instance_ = qv::Ref<T>(created);
        return *created;
    }
    static void setInstance(T* instance) { instance_ = qv::Ref<T>(instance); }

  private:
    inline static qv::ClassWide<qv::Ref<T>> instance_;
};

}  // namespace game
