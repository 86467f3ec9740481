/*
 * Holds the live game objects, the lists that index them and the frame loop that calls back into
 * them. New or cloned objects pass through refreshActivation, which fires awake, onEnable and
 * onDisable and queues start; tick then walks one list per callback kind. A single serial counter
 * numbers objects, components and timed calls, so searches and ties resolve by creation order.
 * Callbacks may create, re-parent or destroy things while a loop is running, so loops work with
 * indices, Ref handles or copies, destroyed components become null entries in the callback lists,
 * and compactLists closes those holes late in the frame, just after queued destructions.
 */
#include "engine/core/runtime.h"

#include <algorithm>
#include <atomic>
#include <map>

#include "engine/core/behaviour.h"
#include "engine/core/class_state.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"

namespace qv {

namespace {
// Each thread has its own current runtime, null until one is created or made current there.
thread_local Runtime* currentRuntime = nullptr;
}

// time_ is declared ahead of scheduler_, so it is already constructed when the scheduler receives
// it. The runtime that was current is remembered, so nested runtimes on one thread can unwind in
// reverse order.
Runtime::Runtime(uint32_t seed) : random_(seed), scheduler_(time_) {
    ClassState::resetAll();
    previous_ = currentRuntime;
    currentRuntime = this;
}

Runtime::~Runtime() {
    // Tear down without callbacks: the world is going away as a whole.
    for (auto& go : objects_)
        for (auto& c : go->components_)
            c->destroying_ = true;
    // The lists of raw pointers are emptied before the systems and objects they point to are
    // freed.
    systemsBySlot_.clear();
    byType_.clear();
    systems_.clear();
    objects_.clear();
    // If another runtime has been made current since, it stays current.
    if (currentRuntime == this) currentRuntime = previous_;
}

// Dereferences the pointer unchecked, so a runtime must exist on this thread; hasCurrent() answers
// that.
Runtime& Runtime::current() {
    return *currentRuntime;
}
bool Runtime::hasCurrent() {
    return currentRuntime != nullptr;
}
void Runtime::makeCurrent() {
    currentRuntime = this;
}

// ---- systems ---------------------------------------------------------------------------

void Runtime::insertSystem(SystemOrder order, std::unique_ptr<System> system) {
    // Finds the first system with a strictly greater order, so systems of equal order keep the
    // sequence they were added in: a new 2 put into 1, 2, 3 lands between the old 2 and the 3.
    auto after = std::find_if(systems_.begin(), systems_.end(),
                              [order](const PlacedSystem& s) { return s.order > order; });
    systems_.insert(after, {order, std::move(system)});
    auto inOrder = std::make_shared<std::vector<System*>>();
    inOrder->reserve(systems_.size());
    for (auto& s : systems_)
        inOrder->push_back(s.system.get());
    inOrder_ = std::move(inOrder);
}

// Slot numbers are shared by all runtimes in the process, and runtimes may live on different
// threads, hence the atomic. systemSlot<T>() takes a number once per system type and keeps it in a
// static.
uint32_t Runtime::nextSystemSlot() {
    static std::atomic<uint32_t> next{0};
    return next++;
}

void Runtime::rememberSystem(uint32_t slot, System* s) const {
    if (slot >= systemsBySlot_.size()) systemsBySlot_.resize(slot + 1, nullptr);
    // The first system remembered for a slot stays, so adding a second one of the same type does
    // not change what system<T>() returns.
    if (!systemsBySlot_[slot]) systemsBySlot_[slot] = s;
}

// ---- objects ---------------------------------------------------------------------------

GameObject* Runtime::newObject(std::string name, Transform* parent, bool dormant) {
    auto go = std::unique_ptr<GameObject>(new GameObject(*this));
    GameObject* raw = go.get();
    raw->name = std::move(name);
    // The serial has to be set before listByTag below, which sorts by it.
    raw->serial_ = nextSerial_++;
    raw->dormant_ = dormant;
    raw->scene_ = sceneIndex_;
    objects_.push_back(std::move(go));
    listByTag(*raw);
    auto transform = std::make_unique<Transform>();
    raw->transform_ = transform.get();
    // Both directions of the parent link are set before the transform is attached, so whatever the
    // attach runs finds the object already in its tree.
    if (parent) {
        raw->transform_->parent_ = parent;
        parent->children_.push_back(raw->transform_);
    }
    raw->attach(std::move(transform), 0);
    return raw;
}

GameObject* Runtime::createObject(std::string name, Transform* parent) {
    return newObject(std::move(name), parent, false);
}

GameObject* Runtime::createDormant(std::string name, Transform* parent) {
    return newObject(std::move(name), parent, true);
}

void Runtime::wake(GameObject& root) {
    wake(std::vector<GameObject*>{&root});
}

void Runtime::wake(const std::vector<GameObject*>& roots) {
    // Content wrote the trees' fields without telling anyone: nothing cached about them holds.
    auto clear = [](auto& self, GameObject& go) -> void {
        // The flag is cleared on the whole tree, not just the root, because a dormant copy may
        // have been placed inside a larger dormant tree and would otherwise keep its part asleep.
        go.dormant_ = false;
        go.activeKnown_ = false;
        go.transform_->known_ = 0;
        for (auto* c : go.transform_->children())
            self(self, *c->gameObject());
    };
    for (auto* root : roots)
        clear(clear, *root);
    // An awake callback in one tree may destroy the root of another that is still waiting; its
    // handle then reads as empty and the loop passes over it.
    std::vector<Ref<GameObject>> handles(roots.begin(), roots.end());
    for (auto& root : handles)
        if (root) refreshActivation(*root);
}

void Runtime::componentAdded(Component& c) {
    c.serial_ = nextSerial_++;
    // The type number is used directly as an index: with 5 lists present, type number 7 grows the
    // vector to 8, leaving empty lists that searches skip.
    if (c.typeNumber_ >= byType_.size()) byType_.resize(c.typeNumber_ + 1);
    TypeList& sameType = byType_[c.typeNumber_];
    // A component added to an older object goes before the newer objects' ones.
    if (!sameType.items.empty() && !createdBefore(sameType.items.back(), &c))
        sameType.inCreationOrder = false;
    // The component knows its own index in the list, which lets unlistByType remove it without a
    // search.
    c.typeListSlot_ = static_cast<uint32_t>(sameType.items.size());
    sameType.items.push_back(&c);
    // A component stays in these lists from being added until it is destroyed. Disabling does not
    // take it out; runList skips it instead.
    if (c.callbacks_ & kUpdate) updateList_.push_back(&c);
    if (c.callbacks_ & kFixedUpdate) fixedList_.push_back(&c);
    if (c.callbacks_ & kLateUpdate) lateList_.push_back(&c);
    // Comes last because the callbacks it fires may add components of new types, which resizes
    // byType_ and would invalidate sameType. A component on an inactive object gets no callbacks
    // here; they come when the object is activated or woken.
    if (c.gameObject()->activeInHierarchy()) refreshActivation(*c.gameObject());
}

// Brings the component flags in line with the present active state and fires only the callbacks
// for what changed, so a repeated call with nothing changed fires none. Each flag is set before
// its callback, so a nested call from inside the callback does not fire it a second time.
void Runtime::refreshActivation(GameObject& go) {
    Ref<GameObject> self(&go);
    bool active = go.activeInHierarchy();
    bool anyDisabled = false;
    // The count is taken up front: a component added by a callback is handled by its own
    // componentAdded call. The loop goes by index because such an addition may reallocate the
    // vector, and it rechecks the size because a callback may also remove components.
    size_t n = go.components_.size();
    for (size_t i = 0; i < n && self && i < go.components_.size(); ++i) {
        Component& c = *go.components_[i];
        if (c.destroying_) continue;
        if (go.activeInHierarchy() && !c.awoken_) {
            c.awoken_ = true;
            c.awake();
            if (!self) return;
        }
        // Read after awake, so a component that disables itself there gets no onEnable.
        bool want = c.isActiveAndEnabled();
        if (want && !c.enabledState_) {
            c.enabledState_ = true;
            // A component switched off and on before its first start is queued twice; runStarts
            // ignores the second entry because started_ is set by then.
            if ((c.callbacks_ & kStart) && !c.started_) startList_.push_back(&c);
            c.onEnable();
        } else if (!want && c.enabledState_) {
            c.enabledState_ = false;
            anyDisabled = true;
            c.onDisable();
        }
    }
    if (!self) return;
    // Children follow; copy first since callbacks may re-parent.
    if (!go.transform_->children().empty()) {
        std::vector<Ref<GameObject>> children;
        children.reserve(go.transform_->children().size());
        for (auto* t : go.transform_->children())
            children.emplace_back(t->gameObject());
        for (auto& child : children)
            if (child) refreshActivation(*child);
    }
    // Timed calls are dropped only when the owner's object is inactive, so a behaviour that is
    // merely disabled keeps its own. Emptying the owner is enough, as runTimedCalls erases such
    // entries later.
    if (!active || anyDisabled) {
        scheduler_.stopInactive();
        for (auto& call : timedCalls_) {
            Behaviour* b = call.owner.get();
            if (b && !b->gameObject()->activeInHierarchy()) call.owner.reset();
        }
    }
}

// Works in two passes: first the whole tree of objects and components is built, then the fields
// are copied. A field may refer to an object further on in the tree, so the mapping from originals
// to copies must be complete before any handle is redirected.
GameObject* Runtime::cloneTree(const GameObject& original, Transform* parent) {
    std::map<const Object*, Object*> mapping;
    std::vector<std::pair<Component*, const Component*>> copies;

    auto build = [&](auto& self, const GameObject& src, Transform* under,
                     bool asleep) -> GameObject* {
        GameObject* go = newObject(src.name, under, asleep);
        go->tag = src.tag;
        go->layer = src.layer;
        go->activeSelf_ = src.activeSelf_;
        // activeSelf_ is written directly, without callbacks, so the cached active state has to be
        // dropped by hand.
        go->forgetActive();
        go->transform_->localPosition_ = src.transform_->localPosition_;
        go->transform_->localRotation_ = src.transform_->localRotation_;
        go->transform_->localScale_ = src.transform_->localScale_;
        mapping[&src] = go;
        mapping[src.transform_] = go->transform_;
        for (auto& c : src.components_) {
            // newObject has already given the copy a transform, and it is in the mapping.
            if (c.get() == src.transform_) continue;
            const TypeInfo* type = types().typeOf(*c);
            if (!type || !type->addTo) {
                log::error("instantiate: component of an undescribed type on '" + src.name +
                           "' is not copied");
                continue;
            }
            Component* copy = type->addTo(*go);
            mapping[c.get()] = copy;
            copies.emplace_back(copy, c.get());
        }
        for (auto* child : src.transform_->children())
            self(self, *child->gameObject(), go->transform_, false);
        return go;
    };
    // Only the root of the copy is marked dormant; its descendants sleep because it does. No awake
    // runs until the fields are filled in and the caller wakes the tree.
    GameObject* root = build(build, original, parent, true);

    // Copy described fields; handles into the original tree are pointed into the copy.
    auto remap = [&](auto& self, const FieldType& ft, void* p) -> void {
        switch (ft.kind) {
            case FieldKind::ObjectRef:
            case FieldKind::ComponentRef: {
                // A handle to something outside the tree is not in the mapping and stays as
                // copied, so original and copy share that target. The same goes for a handle to a
                // component that was skipped above.
                auto it = mapping.find(ft.getRef(p));
                if (it != mapping.end()) ft.setRef(p, it->second);
                break;
            }
            // Arrays and records are followed recursively, so a handle inside a record inside an
            // array is redirected too.
            case FieldKind::Array:
                for (size_t i = 0; i < ft.size(p); ++i)
                    self(self, *ft.element, ft.at(p, i));
                break;
            case FieldKind::Record:
                if (auto* rec = ft.record())
                    for (auto& f : rec->fields)
                        self(self, f.type, f.access(p));
                break;
            default:
                break;
        }
    };
    for (auto& [dst, src] : copies) {
        const TypeInfo* type = types().typeOf(*dst);
        void* d = type->self(dst);
        // The cast only serves the accessors, which take a non-const pointer; the source is just
        // read from.
        void* s = type->self(const_cast<Component*>(src));
        for (auto& f : type->fields) {
            void* fd = f.access(d);
            f.type.copy(fd, f.access(s));
            remap(remap, f.type, fd);
        }
    }
    return root;
}

// Checks t itself and its ancestors. Null gives false, so a copy without a parent is woken at
// once.
bool Runtime::asleep(const Transform* t) {
    for (; t; t = t->parent())
        if (t->gameObject()->dormant_) return true;
    return false;
}

GameObject* Runtime::instantiate(const GameObject& original, Transform* parent) {
    GameObject* go = cloneTree(original, parent);
    // Under a sleeping parent the copy keeps its own dormant flag, and waking the tree around it
    // clears that as well.
    if (!asleep(parent)) wake(*go);
    return go;
}

GameObject* Runtime::instantiate(const GameObject& original, Vec3 position, Quat rotation,
                                 Transform* parent) {
    // Placed before waking, so that awake sees the final pose.
    GameObject* go = cloneTree(original, parent);
    go->transform_->setPosition(position);
    go->transform_->setRotation(rotation);
    if (!asleep(parent)) wake(*go);
    return go;
}

GameObject* Runtime::instantiateDormant(const GameObject& original, Transform* parent) {
    return cloneTree(original, parent);
}

void Runtime::keepAcrossLoads(GameObject& go) {
    Transform* root = go.transform_->root();
    // The root gets the flag because beginScene looks at roots only, so one marked child keeps its
    // entire tree.
    root->gameObject()->keepAcrossLoads = true;
}

// ---- destruction -----------------------------------------------------------------------

void Runtime::destroy(Object* target, float delay) {
    if (!target || !target->alive()) return;
    // Code here uses an object's transform_ without a null check, so the transform may go only
    // together with its object.
    if (auto* c = dynamic_cast<Transform*>(target)) {
        log::error("Can't destroy the Transform of '" + c->name() + "'; destroy the object");
        return;
    }
    // Measured in game time, so it stretches with timeScale: a delay of 0.5 asked for at time 10
    // takes effect in the first frame whose time reaches 10.5. A zero or negative delay means this
    // frame.
    if (delay > 0) {
        delayedDestroys_.push_back({Ref<Object>(target), time_.time + delay});
        return;
    }
    // The game object is marked right away, while its callbacks and removal wait for
    // carryOutDestructions.
    if (auto* go = dynamic_cast<GameObject*>(target)) go->destroying_ = true;
    destroyThisFrame_.emplace_back(target);
}

void Runtime::destroyImmediate(Object* target) {
    if (!target || !target->alive()) return;
    if (auto* go = dynamic_cast<GameObject*>(target)) {
        destroyNow(*go);
    } else if (auto* c = dynamic_cast<Component*>(target)) {
        if (dynamic_cast<Transform*>(c)) return;
        destroyComponentNow(*c);
    }
}

void Runtime::carryOutDestructions() {
    for (auto& d : delayedDestroys_)
        if (d.target && d.due <= time_.time) {
            destroyThisFrame_.push_back(d.target);
            // An emptied target marks the entry for the erase below, which also clears entries
            // whose target died earlier by other means.
            d.target.reset();
        }
    std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.target; });
    // Destruction callbacks may destroy more; those go too, this frame.
    while (!destroyThisFrame_.empty()) {
        // The batch is moved out because callbacks may append to destroyThisFrame_ while it is
        // being worked through. An object queued twice does no harm: after the first removal its
        // second handle gives null, which destroyImmediate ignores.
        auto batch = std::move(destroyThisFrame_);
        destroyThisFrame_.clear();
        for (auto& r : batch)
            destroyImmediate(r.get());
    }
}

// Removes in constant time by moving the last item into the hole. From A, B, C, D, removing B
// gives A, D, C with D now at slot 1, so the order is marked as broken; removing D would have left
// it intact.
void Runtime::unlistByType(Component& c) {
    TypeList& sameType = byType_[c.typeNumber_];
    Component* last = sameType.items.back();
    if (last != &c) sameType.inCreationOrder = false;
    sameType.items[c.typeListSlot_] = last;
    last->typeListSlot_ = c.typeListSlot_;
    sameType.items.pop_back();
}

// The owner's age counts first, then the component's own. A component with serial 20 on object 3
// therefore comes before one with serial 10 on object 9.
bool Runtime::createdBefore(const Component* a, const Component* b) {
    if (a->owner_ != b->owner_) return a->owner_->serial_ < b->owner_->serial_;
    return a->serial_ < b->serial_;
}

void Runtime::sortByCreation(std::vector<Component*>& found) {
    std::sort(found.begin(), found.end(), createdBefore);
}

void Runtime::putInCreationOrder(TypeList& list) {
    if (list.inCreationOrder) return;
    sortByCreation(list.items);
    // Sorting moved the items, so their stored slots are rewritten; unlistByType would otherwise
    // overwrite the wrong entry.
    for (size_t i = 0; i < list.items.size(); ++i)
        list.items[i]->typeListSlot_ = static_cast<uint32_t>(i);
    list.inCreationOrder = true;
}

void Runtime::unlistCallbacks(Component& c) {
    // Only the lists of the callbacks it overrides can hold it, and destroying effects every
    // few frames makes scanning the others add up.
    auto drop = [&](std::vector<Component*>& list) {
        // Entries become null rather than being erased because runList or runStarts may be
        // stepping through the same list by index, and erasing would shift the components not yet
        // reached.
        std::replace(list.begin(), list.end(), &c, static_cast<Component*>(nullptr));
    };
    if (c.callbacks_ & kStart) {
        drop(startList_);
        drop(starting_);
    }
    if (c.callbacks_ & kUpdate) drop(updateList_);
    if (c.callbacks_ & kFixedUpdate) drop(fixedList_);
    if (c.callbacks_ & kLateUpdate) drop(lateList_);
}

// Runs onDisable if the component was enabled, then onDestroy if it was ever awake. Either
// callback may destroy the component itself, so the handle is tested after each before c is
// touched again.
void Runtime::destroyComponentNow(Component& c) {
    Ref<Component> self(&c);
    if (c.enabledState_) {
        c.enabledState_ = false;
        c.onDisable();
    }
    if (!self) return;
    if (c.awoken_) c.onDestroy();
    if (!self) return;
    c.destroying_ = true;
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        scheduler_.stopAll(*b);
        cancelInvoke(*b);
    }
    unlistCallbacks(c);
    listsDirty_ = true;
    GameObject& go = *c.gameObject();
    auto& comps = go.components_;
    auto it = std::find_if(comps.begin(), comps.end(), [&](auto& p) { return p.get() == &c; });
    if (it != comps.end()) {
        // Has to precede the erase, which frees the component.
        unlistByType(c);
        comps.erase(it);
        noteTreeChange();
        go.keepTypeNumbers();
        // Another component may use the same callback bits, so the mask is rebuilt from those that
        // remain instead of clearing bits.
        go.componentCallbacks_ = 0;
        for (auto& other : comps)
            go.componentCallbacks_ |= other->callbacks_;
    }
}

// Goes through the tree in separate passes: every onDisable comes before the first onDestroy, and
// nothing is freed in this function until both passes are over, so callbacks can still reach the
// rest of the tree. The tree is held as handles because a callback may destroy part of it.
void Runtime::destroyNow(GameObject& root) {
    std::vector<Ref<GameObject>> tree;
    auto collect = [&](auto& self, GameObject& go) -> void {
        tree.emplace_back(&go);
        for (auto* c : go.transform_->children())
            self(self, *c->gameObject());
    };
    collect(collect, root);
    for (auto& r : tree)
        r->destroying_ = true;
    for (auto& r : tree) {
        if (!r) continue;
        for (size_t i = 0; i < r->components_.size(); ++i) {
            Component& c = *r->components_[i];
            if (c.enabledState_) {
                c.enabledState_ = false;
                c.onDisable();
            }
            if (!r) break;
        }
    }
    for (auto& r : tree) {
        if (!r) continue;
        for (size_t i = 0; i < r->components_.size(); ++i) {
            Component& c = *r->components_[i];
            // Components that never woke get no onDestroy, and those already marked are not called
            // again.
            if (c.awoken_ && !c.destroying_) {
                c.destroying_ = true;
                c.onDestroy();
            }
            if (!r) break;
        }
    }
    for (auto& r : tree) {
        if (!r) continue;
        // Systems are told while the object still has its components.
        for (auto systems = systemsInOrder(); System * s : *systems)
            s->objectDestroyed(*r);
        for (auto& c : r->components_) {
            c->destroying_ = true;
            unlistByType(*c);
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
                scheduler_.stopAll(*b);
                cancelInvoke(*b);
            }
            unlistCallbacks(*c);
        }
    }
    listsDirty_ = true;
    // Only the root is taken out of its parent's child list; links inside the tree disappear with
    // its objects.
    if (root.alive()) unlink(root);
    for (auto& r : tree)
        if (r) unlistByTag(*r, r->tag.str());
    std::vector<const GameObject*> gone;
    gone.reserve(tree.size());
    for (auto& r : tree)
        if (r) gone.push_back(r.get());
    // Sorting the pointers lets a single pass over objects_ find all of them by binary search.
    // std::less gives unrelated pointers a well-defined order, and the erase keeps the survivors
    // in creation order.
    std::sort(gone.begin(), gone.end(), std::less<>());
    std::erase_if(objects_, [&](const std::unique_ptr<GameObject>& go) {
        return std::binary_search(gone.begin(), gone.end(), go.get(), std::less<>());
    });
    noteTreeChange();
}

void Runtime::unlink(GameObject& go) {
    noteTreeChange();
    Transform* t = go.transform_;
    if (t->parent_) std::erase(t->parent_->children_, t);
    t->parent_ = nullptr;
    go.forgetActive();
    t->forgetWorld();
}

// Must not run while one of these lists is being walked, as it shifts their indices. The start
// lists are left out because runStarts skips nulls and empties them itself.
void Runtime::compactLists() {
    if (!listsDirty_) return;
    for (auto* list : {&updateList_, &fixedList_, &lateList_})
        std::erase(*list, static_cast<Component*>(nullptr));
    listsDirty_ = false;
}

// ---- finding ---------------------------------------------------------------------------

void Runtime::listByTag(GameObject& go) {
    auto& list = byTag_[go.tag.str()];
    // A new object has the highest serial and goes to the end, while a retagged older one is
    // slotted in: serial 5 into 2, 8, 15 gives 2, 5, 8, 15.
    auto at =
        std::upper_bound(list.begin(), list.end(), go.serial_,
                         [](uint64_t serial, const GameObject* o) { return serial < o->serial_; });
    list.insert(at, &go);
}

void Runtime::unlistByTag(GameObject& go, std::string_view tag) {
    auto list = byTag_.find(tag);
    if (list == byTag_.end()) return;
    auto at =
        std::lower_bound(list->second.begin(), list->second.end(), go.serial_,
                         [](const GameObject* o, uint64_t serial) { return o->serial_ < serial; });
    // The search goes by serial, so the pointer is compared before erasing; an object not in this
    // list leaves it unchanged.
    if (at != list->second.end() && *at == &go) list->second.erase(at);
}

// Expects go.tag to hold the new tag already, since listByTag reads it from there.
void Runtime::retagged(GameObject& go, std::string_view oldTag) {
    unlistByTag(go, oldTag);
    listByTag(go);
}

GameObject* Runtime::findWithTag(std::string_view tag) const {
    auto list = byTag_.find(tag);
    if (list == byTag_.end()) return nullptr;
    for (GameObject* go : list->second)
        if (go->activeInHierarchy()) return go;
    return nullptr;
}

std::vector<GameObject*> Runtime::findGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    auto list = byTag_.find(tag);
    if (list == byTag_.end()) return out;
    for (GameObject* go : list->second)
        if (go->activeInHierarchy()) out.push_back(go);
    return out;
}

GameObject* Runtime::find(std::string_view path) const {
    // For "ship/turret/barrel" the first part is "ship" and the rest goes to that transform's
    // find. Without a slash, the whole text is the name.
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (auto& go : objects_) {
        if (!go->activeInHierarchy() || go->name != first) continue;
        if (slash == std::string_view::npos) return go.get();
        // A path starts at a root, whereas a bare name matches an object at any depth. If the rest
        // of the path is missing or inactive under one root, the search goes on to the next root
        // of that name.
        if (go->transform_->parent_) continue;
        if (Transform* t = go->transform_->find(path.substr(slash + 1)))
            if (t->gameObject()->activeInHierarchy()) return t->gameObject();
    }
    return nullptr;
}

std::vector<GameObject*> Runtime::allObjects() const {
    std::vector<GameObject*> out;
    out.reserve(objects_.size());
    for (auto& go : objects_)
        out.push_back(go.get());
    return out;
}

std::vector<GameObject*> Runtime::rootObjects() const {
    std::vector<GameObject*> out;
    for (auto& go : objects_)
        if (!go->transform_->parent_ && !go->dormant_) out.push_back(go.get());
    return out;
}

void Runtime::beginScene(std::string name) {
    for (auto* go : rootObjects())
        if (!go->keepAcrossLoads) destroyImmediate(go);
    sceneName_ = std::move(name);
    // newObject stamps later objects with this index.
    ++sceneIndex_;
    time_.levelLoadTime = time_.time;
}

// ---- timed calls -----------------------------------------------------------------------

void Runtime::invoke(Behaviour& owner, std::string_view method, float delay, float rate) {
    // The due time is absolute game time, and the serial settles the order of calls due at the
    // same moment.
    timedCalls_.push_back(
        {Ref<Behaviour>(&owner), std::string(method), time_.time + delay, rate, nextSerial_++});
}

void Runtime::cancelInvoke(const Behaviour& owner, std::string_view method) {
    // An empty method name matches all the owner's calls. Entries are only emptied here, and
    // runTimedCalls erases them.
    for (auto& c : timedCalls_)
        if (c.owner.get() == &owner && (method.empty() || c.method == method)) c.owner.reset();
}

bool Runtime::isInvoking(const Behaviour& owner, std::string_view method) const {
    for (auto& c : timedCalls_)
        if (c.owner.get() == &owner && (method.empty() || c.method == method)) return true;
    return false;
}

// Picks the due calls, sorts them, reschedules them, and only then runs them. Owners and names are
// copied out first because a called method may invoke or cancel, changing timedCalls_ during the
// loop.
void Runtime::runTimedCalls() {
    uint64_t passStart = nextSerial_;
    std::vector<size_t> due;
    for (size_t i = 0; i < timedCalls_.size(); ++i) {
        auto& c = timedCalls_[i];
        if (c.owner && c.serial < passStart && c.due <= time_.time) due.push_back(i);
    }
    std::sort(due.begin(), due.end(), [this](size_t a, size_t b) {
        auto& x = timedCalls_[a];
        auto& y = timedCalls_[b];
        return x.due != y.due ? x.due < y.due : x.serial < y.serial;
    });
    std::vector<std::pair<Ref<Behaviour>, std::string>> calls;
    for (size_t i : due) {
        auto& c = timedCalls_[i];
        calls.emplace_back(c.owner, c.method);
        if (c.rate >= 0) {
            // A repeating call keeps to its grid: rate 0.5, due at 1.0, run at 1.02, is next due
            // at 1.5. A rate of zero means once per frame.
            c.due += c.rate > 0 ? c.rate : time_.deltaTime;
            // A call that fell behind runs once and drops what it missed: rate 0.1, due at 1.0,
            // run at 1.35, would be due at 1.1, which has passed, so it moves to 1.45. The tiny
            // minimum keeps a zero rate strictly in the future.
            if (c.due <= time_.time) c.due = time_.time + std::max(c.rate, 1e-6f);
        } else {
            c.owner.reset();
        }
    }
    for (auto& [owner, method] : calls) {
        Behaviour* b = owner.get();
        // An earlier call in this pass may have destroyed or deactivated the owner.
        if (!b || !b->gameObject()->activeInHierarchy()) continue;
        const TypeInfo* type = types().typeOf(*b);
        const MethodInfo* m = type ? type->method(method) : nullptr;
        if (!m || !m->call) {
            log::error("Trying to Invoke method: " + (type ? type->name : std::string("?")) + "." +
                       method + " couldn't be called.");
            continue;
        }
        m->call(type->self(b), {});
    }
    std::erase_if(timedCalls_, [](const TimedCall& c) { return !c.owner; });
}

// ---- the frame -------------------------------------------------------------------------

void Runtime::runStarts() {
    // Repeats until the queue is empty, so components enabled by a start callback are started in
    // the same call.
    while (!startList_.empty()) {
        // The running batch is a member rather than a local, so that unlistCallbacks can null a
        // component destroyed partway through it.
        starting_ = std::move(startList_);
        startList_.clear();
        for (size_t i = 0; i < starting_.size(); ++i) {
            Component* c = starting_[i];
            // A component disabled before its turn is dropped here; refreshActivation queues it
            // again when it is next enabled.
            if (!c || c->destroying_ || c->started_ || !c->isActiveAndEnabled()) continue;
            c->started_ = true;
            c->start();
        }
        starting_.clear();
    }
}

void Runtime::runList(std::vector<Component*>& list, void (Component::*fn)()) {
    // Components added during the pass wait for the next one. Going by index keeps the loop valid
    // when the list reallocates.
    size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (!c || c->destroying_ || !c->enabledState_) continue;
        // A component enabled in the middle of a pass has not had its start yet, so it waits until
        // runStarts has reached it.
        if ((c->callbacks_ & kStart) && !c->started_) continue;
        (c->*fn)();
    }
}

void Runtime::tick(float realDelta, const std::function<void()>& draw) {
    if (realDelta < 0) realDelta = 0;
    // A long stall is cut to the maximum for game time, while realtimeSinceStartup takes the full
    // delta.
    float unscaled = std::min(realDelta, time_.maximumDeltaTime);
    time_.realtimeSinceStartup += realDelta;
    time_.unscaledDeltaTime = unscaled;
    time_.unscaledTime += unscaled;
    // Fixed for the whole frame, so a timeScale changed by a callback affects the next frame's
    // delta.
    float frameDelta = unscaled * time_.timeScale;
    time_.frameCount++;

    // 1. Input.
    time_.deltaTime = frameDelta;
    for (auto systems = systemsInOrder(); System * s : *systems)
        s->frameStart();

    // 2. Physics steps.
    physicsOwed_ += frameDelta;
    int steps = 0;
    // The small tolerance stops rounding from pushing a step that is due into the next frame.
    // timeScale is tested every round, so a callback that pauses the game also stops the remaining
    // steps.
    while (physicsOwed_ >= time_.fixedDeltaTime - 1e-7 && time_.timeScale > 0) {
        if (steps == time_.maxPhysicsStepsPerFrame) {
            physicsOwed_ = 0;  // drop the debt instead of spiralling
            break;
        }
        // Callbacks inside a step read the step length as deltaTime; the frame's value is put back
        // after the loop.
        time_.deltaTime = time_.fixedDeltaTime;
        time_.fixedTime += time_.fixedDeltaTime;
        runStarts();
        runList(fixedList_, &Component::fixedUpdate);
        for (auto systems = systemsInOrder(); System * s : *systems)
            s->physicsStep(time_.fixedDeltaTime);
        scheduler_.resumePhysicsStep();
        physicsOwed_ -= time_.fixedDeltaTime;
        ++steps;
    }
    // Advances only after the physics steps, which therefore still see the previous frame's time.
    time_.time += frameDelta;
    time_.deltaTime = frameDelta;

    // 3. Start, update.
    runStarts();
    runList(updateList_, &Component::update);

    // 4. Timed calls and routines.
    runTimedCalls();
    scheduler_.resumeFrame();

    // 5. Animators.
    for (auto systems = systemsInOrder(); System * s : *systems)
        s->animate(frameDelta);

    // 6. Late update.
    runList(lateList_, &Component::lateUpdate);

    // 7. Destructions.
    carryOutDestructions();
    // No callback list is being walked at this point, so the holes left by destruction can be
    // closed.
    compactLists();

    // 8. Draw.
    if (draw) draw();

    // 9. End of frame.
    scheduler_.resumeEndOfFrame();
}

void Runtime::run(int frames, float realDelta) {
    for (int i = 0; i < frames; ++i)
        tick(realDelta);
}

}  // namespace qv
