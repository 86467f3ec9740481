#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"

namespace qv {

class Behaviour;
class GameObject;

// Runs the routines of all behaviours. Each routine belongs to a behaviour; it is never
// resumed once stopped, once its owner is destroyed, or once its owner's object is inactive.
class RoutineScheduler {
  public:
    explicit RoutineScheduler(const Time& time) : time_(time) {}
    ~RoutineScheduler();

    // Runs the routine at once up to its first wait.
    RoutineHandle start(Behaviour& owner, Routine routine, std::string name = {});
    // A routine awaited by a running one: same owner, stopped with its parent.
    // Returns 0 when it finished without waiting.
    uint64_t startChild(Routine routine, uint64_t parent);

    bool finished(uint64_t id) const;
    void stop(uint64_t id);
    void stopNamed(const Behaviour& owner, std::string_view name);
    void stopAll(const Behaviour& owner);
    // Stops the routines of every behaviour that is gone or on an inactive object.
    void stopInactive();
    size_t count(const Behaviour& owner) const;
    size_t count() const;

    // Resumes due waits: next frame, game and real seconds, conditions (frame step 4).
    void resumeFrame();
    void resumePhysicsStep();
    void resumeEndOfFrame();

  private:
    struct Entry {
        uint64_t id;
        Ref<Behaviour> owner;
        Routine::Handle handle;
        std::string name;
        uint64_t parent = 0;  // nested parent, stopped together
        bool running = false;
        bool dead = false;
    };

    template <class Due>
    void resumeWhere(Due due);
    void step(Entry& e);
    void finish(Entry& e);
    void kill(Entry& e);
    void release(Entry& e);
    void sweep();
    Entry* find(uint64_t id) const;
    uint64_t launch(Routine routine, Ref<Behaviour> owner, std::string name, uint64_t parent);

    const Time& time_;
    std::vector<std::unique_ptr<Entry>> entries_;
    std::map<uint64_t, Entry*> byId_;
    uint64_t nextId_ = 1;
    uint64_t serial_ = 1;
    int depth_ = 0;
};

}  // namespace qv
