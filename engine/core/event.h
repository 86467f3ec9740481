#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/class_state.h"

namespace qv {

using EventToken = uint64_t;

// Multicast event. Subscribers run in subscription order; subscribing or unsubscribing
// during a dispatch is safe (new subscribers wait for the next dispatch, removed ones are
// not called again).
template <class... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;

    EventToken subscribe(Handler h) {
        auto token = ++lastToken_;
        slots_.push_back(std::make_shared<Slot>(Slot{token, std::move(h), true}));
        return token;
    }

    void unsubscribe(EventToken token) {
        for (auto& s : slots_)
            if (s->token == token) s->live = false;
        std::erase_if(slots_, [token](const auto& s) { return s->token == token; });
    }

    void invoke(Args... args) const {
        auto snapshot = slots_;
        for (auto& s : snapshot)
            if (s->live) s->handler(args...);
    }

    void clear() {
        for (auto& s : slots_)
            s->live = false;
        slots_.clear();
    }
    bool empty() const { return slots_.empty(); }
    size_t size() const { return slots_.size(); }

  private:
    struct Slot {
        EventToken token;
        Handler handler;
        bool live;
    };
    std::vector<std::shared_ptr<Slot>> slots_;
    EventToken lastToken_ = 0;
};

// A class-wide event: cleared whenever a fresh runtime starts.
template <class... Args>
class ClassEvent : public Event<Args...> {
  public:
    ClassEvent() {
        ClassState::registerReset([this] { this->clear(); });
    }
};

}  // namespace qv
