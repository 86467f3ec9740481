/*
 * Runs coroutines cooperatively: launch() takes over a routine's frame and steps it to its first
 * wait, and the resume functions later step those whose wait is due. After running a routine's
 * code, step() either finishes the entry, which wakes the routines waiting on it, or stamps the
 * new wait. Stopping marks an entry dead and frees its frame if it is not running. Dead entries
 * stay in entries_ until sweep() removes them outside any running routine, so references to them
 * survive nested calls.
 */
#include "engine/core/routine_scheduler.h"

#include <algorithm>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"

namespace qv {

bool Routine::await_suspend(Handle parent) {
    auto& p = parent.promise();
    uint64_t child = p.scheduler->startChild(std::move(*this), p.id);
    // The child ended without waiting, so false lets the parent carry on at once; finish() could
    // not wake it, since the parent still counts as running.
    if (child == 0) return false;
    p.wait = {RoutineWait::Kind::Routine};
    p.wait.routine = child;
    return true;
}

bool RoutineHandle::await_ready() const noexcept {
    return !scheduler || scheduler->finished(id);
}

bool RoutineHandle::await_suspend(Routine::Handle waiter) const {
    waiter.promise().wait = {RoutineWait::Kind::Routine};
    waiter.promise().wait.routine = id;
    return true;
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_)
        if (e->handle) e->handle.destroy();
}

uint64_t RoutineScheduler::launch(Routine routine, Ref<Behaviour> owner, std::string name,
                                  uint64_t parent) {
    auto handle = routine.release();
    if (!handle) return 0;
    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    entry->owner = std::move(owner);
    entry->handle = handle;
    entry->name = std::move(name);
    entry->parent = parent;
    handle.promise().scheduler = this;
    handle.promise().id = entry->id;
    // Entries are heap-allocated, so this reference survives the move below and any growth of
    // entries_ while the routine starts others.
    Entry& e = *entry;
    byId_[e.id] = &e;
    entries_.push_back(std::move(entry));
    uint64_t id = e.id;
    step(e);
    return id;
}

RoutineHandle RoutineScheduler::start(Behaviour& owner, Routine routine, std::string name) {
    uint64_t id = launch(std::move(routine), Ref<Behaviour>(&owner), std::move(name), 0);
    return {id, this};
}

uint64_t RoutineScheduler::startChild(Routine routine, uint64_t parent) {
    Entry* p = find(parent);
    uint64_t id = launch(std::move(routine), p ? p->owner : Ref<Behaviour>(), {}, parent);
    return finished(id) ? 0 : id;
}

RoutineScheduler::Entry* RoutineScheduler::find(uint64_t id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
}

bool RoutineScheduler::finished(uint64_t id) const {
    Entry* e = find(id);
    return !e || e->dead;
}

void RoutineScheduler::step(Entry& e) {
    if (e.dead) return;
    Behaviour* owner = e.owner.get();
    if (!owner || !owner->gameObject()->activeInHierarchy()) {
        kill(e);
        return;
    }
    ++depth_;
    e.running = true;
    e.handle.resume();
    e.running = false;
    --depth_;
    // The routine was stopped while it ran, possibly by itself; release() had to leave the frame
    // alone then, so it is destroyed here.
    if (e.dead) {
        release(e);
        return;
    }
    if (e.handle.done()) {
        finish(e);
        return;
    }
    auto& w = e.handle.promise().wait;
    w.serial = serial_;
    // The deadline is fixed when the wait begins: 2.5 seconds asked at time 10 gives until = 12.5.
    if (w.kind == RoutineWait::Kind::GameSeconds) w.until = time_.time + w.seconds;
    if (w.kind == RoutineWait::Kind::RealSeconds) w.until = time_.realtimeSinceStartup + w.seconds;
}

void RoutineScheduler::release(Entry& e) {
    if (e.handle && !e.running) {
        e.handle.destroy();
        e.handle = {};
    }
}

void RoutineScheduler::finish(Entry& e) {
    e.dead = true;
    release(e);
    // Whoever waits on this routine goes on now.
    std::vector<Entry*> waiters;
    for (auto& o : entries_) {
        if (o->dead || o->running || !o->handle) continue;
        auto& w = o->handle.promise().wait;
        if (w.kind == RoutineWait::Kind::Routine && w.routine == e.id) waiters.push_back(o.get());
    }
    // Waiters are collected first because stepping one can start routines and grow entries_, which
    // would invalidate the loop above.
    for (Entry* w : waiters)
        step(*w);
}

void RoutineScheduler::kill(Entry& e) {
    if (e.dead) return;
    e.dead = true;
    release(e);
    for (auto& o : entries_)
        if (o->parent == e.id) kill(*o);
}

void RoutineScheduler::stop(uint64_t id) {
    if (Entry* e = find(id)) kill(*e);
}

void RoutineScheduler::stopNamed(const Behaviour& owner, std::string_view name) {
    for (auto& e : entries_)
        if (!e->dead && e->owner.get() == &owner && e->name == name) kill(*e);
}

void RoutineScheduler::stopAll(const Behaviour& owner) {
    for (auto& e : entries_)
        if (!e->dead && e->owner.get() == &owner) kill(*e);
}

// Stopping is final: making the object active again does not bring its routines back.
void RoutineScheduler::stopInactive() {
    for (auto& e : entries_) {
        if (e->dead) continue;
        Behaviour* b = e->owner.get();
        if (!b || !b->gameObject()->activeInHierarchy()) kill(*e);
    }
}

size_t RoutineScheduler::count(const Behaviour& owner) const {
    return std::count_if(entries_.begin(), entries_.end(),
                         [&](const auto& e) { return !e->dead && e->owner.get() == &owner; });
}

size_t RoutineScheduler::count() const {
    return std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->dead; });
}

template <class Due>
void RoutineScheduler::resumeWhere(Due due) {
    // A wait stamped with this pass number began during the pass and is left for a later one. In
    // pass 5, a routine that awaits nextFrame() again is stamped 5 and skipped; it can resume from
    // pass 6 on.
    uint64_t pass = ++serial_;
    // Routines started during the pass are appended past n and have already run to their first
    // wait.
    size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        Entry& e = *entries_[i];
        if (e.dead || e.running || !e.handle) continue;
        auto& w = e.handle.promise().wait;
        if (w.serial >= pass) continue;
        if (due(w)) step(e);
    }
    sweep();
}

void RoutineScheduler::resumeFrame() {
    resumeWhere([this](const RoutineWait& w) {
        switch (w.kind) {
            case RoutineWait::Kind::NextFrame:
                return true;
            case RoutineWait::Kind::GameSeconds:
                return time_.time >= w.until;
            case RoutineWait::Kind::RealSeconds:
                return time_.realtimeSinceStartup >= w.until;
            case RoutineWait::Kind::Until:
                // A missing condition counts as met, so the routine is not left waiting for ever.
                return !w.condition || w.condition();
            default:
                return false;
        }
    });
}

void RoutineScheduler::resumePhysicsStep() {
    resumeWhere([](const RoutineWait& w) { return w.kind == RoutineWait::Kind::PhysicsStep; });
}

void RoutineScheduler::resumeEndOfFrame() {
    resumeWhere([](const RoutineWait& w) { return w.kind == RoutineWait::Kind::EndOfFrame; });
}

void RoutineScheduler::sweep() {
    // Inside a routine, callers up the stack may still be looping over entries_ or holding an
    // Entry, so removal waits for a later pass.
    if (depth_ > 0) return;
    std::erase_if(entries_, [this](const std::unique_ptr<Entry>& e) {
        if (!e->dead || e->running) return false;
        if (e->handle) e->handle.destroy();
        byId_.erase(e->id);
        return true;
    });
}

}  // namespace qv
