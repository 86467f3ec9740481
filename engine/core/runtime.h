#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/pose_changes.h"
#include "engine/core/random.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/system.h"
#include "engine/core/time.h"
#include "engine/math/quat.h"
#include "engine/math/vec.h"

namespace qv {

class Behaviour;

// Owns every object, runs the frame, keeps time, timed calls, routines and the engine systems.
// Creating a runtime resets all class-wide state and makes it the current runtime.
class Runtime {
  public:
    explicit Runtime(uint32_t seed = 1);
    ~Runtime();
    Runtime(const Runtime&) = delete;

    // The runtime most recently created (or made current) on this thread.
    static Runtime& current();
    static bool hasCurrent();
    void makeCurrent();

    // One frame of `realDelta` seconds, in the fixed order: input, physics steps, start and
    // update, timed calls and routines, animators, late update, destructions, draw,
    // end-of-frame routines (docs/architecture.md, "The frame").
    void tick(float realDelta = 1.0f / 60.0f, const std::function<void()>& draw = {});
    void run(int frames, float realDelta = 1.0f / 60.0f);

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    float timeScale() const { return time_.timeScale; }
    void setTimeScale(float s) { time_.timeScale = s < 0 ? 0 : s; }
    Random& random() { return random_; }

    // Objects.
    GameObject* createObject(std::string name = "GameObject", Transform* parent = nullptr);
    // An object that stays asleep (no callbacks, not found) until wake(): templates and
    // trees being built. Children created under it are asleep too.
    GameObject* createDormant(std::string name = "GameObject", Transform* parent = nullptr);
    // Wakes a dormant tree: awake and onEnable for every active component, parents first.
    void wake(GameObject& root);
    // Wakes several dormant trees together: every one of them can be found before the first
    // awake runs (a loaded scene's roots).
    void wake(const std::vector<GameObject*>& roots);
    // Copies an object tree (template or live) with its described fields; handles that point
    // inside the tree point into the copy. The copy is awake unless the parent is dormant.
    GameObject* instantiate(const GameObject& original, Transform* parent = nullptr);
    GameObject* instantiate(const GameObject& original, Vec3 position, Quat rotation,
                            Transform* parent = nullptr);
    // A copy like instantiate() that stays asleep until wake(), wherever it is placed
    // (content loading builds whole scenes before waking them).
    GameObject* instantiateDormant(const GameObject& original, Transform* parent = nullptr);
    // Removes the object or component at the end of this frame, or after `delay` game seconds.
    void destroy(Object* target, float delay = 0);
    // Removes at once (scene unloading, tools).
    void destroyImmediate(Object* target);
    void keepAcrossLoads(GameObject& go);

    // Finding. Inactive and dormant objects are not found. Finding by type looks only at the
    // components of types that can match, in object creation order as a scan would give.
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findGameObjectsWithTag(std::string_view tag) const;
    // By name, or by a path "root/child/grandchild".
    GameObject* find(std::string_view nameOrPath) const;
    template <class T>
    T* findObjectOfType() const {
        std::vector<Component*> found =
            activeOfType([](Component* c) { return componentCast<T>(c); });
        return found.empty() ? nullptr : componentCast<T>(found.front());
    }
    template <class T>
    std::vector<T*> findObjectsOfType() const {
        std::vector<T*> out;
        for (Component* c : activeOfType([](Component* c) { return componentCast<T>(c); }))
            out.push_back(componentCast<T>(c));
        return out;
    }
    // Every live object, dormant ones included, in creation order.
    std::vector<GameObject*> allObjects() const;
    std::vector<GameObject*> rootObjects() const;

    // Scenes: objects created while a scene is loaded belong to it.
    const std::string& activeSceneName() const { return sceneName_; }
    // Destroys every awake root object not kept across loads, then names the new scene and
    // restarts the level clock. Templates stay.
    void beginScene(std::string name);

    // Systems, kept in the order SystemOrder declares, and found by a number per system
    // type (components look them up every frame).
    template <class T>
    T* system() const {
        const uint32_t slot = systemSlot<T>();
        if (slot < systemsBySlot_.size() && systemsBySlot_[slot])
            return static_cast<T*>(systemsBySlot_[slot]);
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.system.get())) {
                rememberSystem(slot, t);
                return t;
            }
        return nullptr;
    }
    template <class T, class... Args>
    T& addSystem(Args&&... args) {
        auto s = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *s;
        insertSystem(T::kOrder, std::move(s));
        rememberSystem(systemSlot<T>(), &ref);
        return ref;
    }

    RoutineScheduler& routines() { return scheduler_; }
    PoseChanges& poseChanges() { return poseChanges_; }
    // Moves on whenever the object tree or an object's components change (a component added
    // or removed, a parent changed, an object destroyed), so what a search up or down the tree
    // found may be kept until it moves.
    uint64_t treeSerial() const { return treeSerial_; }
    void noteTreeChange() { ++treeSerial_; }

    // Timed calls (used through Behaviour).
    void invoke(Behaviour& owner, std::string_view method, float delay, float rate);
    void cancelInvoke(const Behaviour& owner, std::string_view method = {});
    bool isInvoking(const Behaviour& owner, std::string_view method = {}) const;

    // Used by GameObject and Component.
    void refreshActivation(GameObject& go);
    void componentAdded(Component& c);
    // Used by Tag: the object moves from its old tag's list to its new one's.
    void retagged(GameObject& go, std::string_view oldTag);

  private:
    static uint32_t nextSystemSlot();
    template <class T>
    static uint32_t systemSlot() {
        static const uint32_t slot = nextSystemSlot();
        return slot;
    }
    void rememberSystem(uint32_t slot, System* s) const;
    // The components on active objects whose type passes `isA` (asked once per type), in
    // creation order of their objects, then of the components.
    template <class IsA>
    std::vector<Component*> activeOfType(IsA isA) const {
        std::vector<Component*> found;
        int lists = 0;
        for (auto& list : byType_) {
            if (list.items.empty() || !isA(list.items.front())) continue;
            putInCreationOrder(list);
            ++lists;
            for (Component* c : list.items)
                if (c->gameObject()->activeInHierarchy()) found.push_back(c);
        }
        // One list is in that order already; the components of several types interleave.
        if (lists > 1) sortByCreation(found);
        return found;
    }
    // The components of one concrete type. Adding keeps them in creation order, removing
    // fills the hole with the last; a search sorts them again only when that broke the order.
    struct TypeList {
        std::vector<Component*> items;
        bool inCreationOrder = true;
    };
    static bool createdBefore(const Component* a, const Component* b);
    static void sortByCreation(std::vector<Component*>& found);
    static void putInCreationOrder(TypeList& list);
    void unlistByType(Component& c);
    // The object's place in the list of its tag, kept in creation order.
    void listByTag(GameObject& go);
    void unlistByTag(GameObject& go, std::string_view tag);
    // Nulls the component's slots in the callback lists (compacted later).
    void unlistCallbacks(Component& c);

    struct TimedCall {
        Ref<Behaviour> owner;
        std::string method;
        double due;
        float rate;  // < 0: once
        uint64_t serial;
    };
    struct PlacedSystem {
        SystemOrder order;
        std::unique_ptr<System> system;
    };
    struct DelayedDestroy {
        Ref<Object> target;
        double due;
    };

    void insertSystem(SystemOrder order, std::unique_ptr<System> system);
    // The systems as they stand now: a step may create a system without disturbing its loop,
    // which goes on over the list it took (kept whole while a new one replaces it).
    std::shared_ptr<const std::vector<System*>> systemsInOrder() const { return inOrder_; }
    GameObject* newObject(std::string name, Transform* parent, bool dormant);
    GameObject* cloneTree(const GameObject& original, Transform* parent);
    static bool asleep(const Transform* t);
    void runStarts();
    void runList(std::vector<Component*>& list, void (Component::*fn)());
    void runTimedCalls();
    void carryOutDestructions();
    void destroyNow(GameObject& go);
    void destroyComponentNow(Component& c);
    void unlink(GameObject& go);
    void compactLists();

    Time time_;
    Random random_;
    RoutineScheduler scheduler_;
    std::vector<PlacedSystem> systems_;
    mutable std::vector<System*> systemsBySlot_;
    std::shared_ptr<const std::vector<System*>> inOrder_ =
        std::make_shared<const std::vector<System*>>();
    // Every attached component, by its type number.
    mutable std::vector<TypeList> byType_;
    PoseChanges poseChanges_;  // outlives the objects, whose transforms leave it as they go
    std::vector<std::unique_ptr<GameObject>> objects_;
    // Every object by its tag, dormant and inactive ones too, each list in creation order.
    std::map<std::string, std::vector<GameObject*>, std::less<>> byTag_;
    std::vector<Component*> startList_, starting_, updateList_, fixedList_, lateList_;
    bool listsDirty_ = false;
    std::vector<TimedCall> timedCalls_;
    std::vector<Ref<Object>> destroyThisFrame_;
    std::vector<DelayedDestroy> delayedDestroys_;
    uint64_t nextSerial_ = 1;
    uint64_t treeSerial_ = 1;
    double physicsOwed_ = 0;
    std::string sceneName_;
    int sceneIndex_ = 1;
    Runtime* previous_ = nullptr;
};

}  // namespace qv
