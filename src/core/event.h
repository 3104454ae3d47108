#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/entity/entity_ref.h"

// One handler of an Event: a member `void T::M(Args...)` of an object. A component's handler keeps
// its entity as a weak owner, so once the owner is destroyed the handler is skipped and dropped
// rather than called on freed memory; other objects (tests' probes) must outlive their handlers.
template <class... Args>
struct EventHandler {
    platform::EntityRef owner;
    bool owned = false;
    void* object = nullptr;
    const void* operation = nullptr;  // identifies the member function
    void (*invoke)(void* object, Args... args) = nullptr;

    // EventHandler<>::Of<&Tower::PauseHandle>(tower)
    template <auto Method, class T>
    static EventHandler Of(T& object) {
        EventHandler h{{}, false, &object, &Key<Method>::id, [](void* o, Args... args) {
                           (static_cast<T*>(o)->*Method)(args...);
                       }};
        if constexpr (requires { object.EntityHandle(); }) {
            h.owner = object.EntityHandle();
            h.owned = true;
        }
        return h;
    }
    bool IsGone() const { return owned && !owner; }
    bool operator==(const EventHandler& o) const {
        return object == o.object && operation == o.operation;
    }

private:
    template <auto Method>
    struct Key {
        static constexpr char id = 0;
    };
};

// A list of handlers called in the order they were added: the controller's pause broadcast, the
// wave manager's construct broadcast and each enemy's destroy listeners. The same handler may be
// added twice; removing takes out the first entry naming the same operation of the same object.
template <class... Args>
class Event {
public:
    using Handler = EventHandler<Args...>;

    template <auto Method, class T>
    static Handler Of(T& object) {
        return Handler::template Of<Method>(object);
    }

    void Subscribe(Handler handler) { handlers_.push_back(handler); }
    void UnSubscribe(const Handler& handler) {
        auto it = std::find(handlers_.begin(), handlers_.end(), handler);
        if (it != handlers_.end()) handlers_.erase(it);
    }
    void ClearAllSubscribers() { handlers_.clear(); }
    bool Contains(const Handler& handler) const {
        return std::find(handlers_.begin(), handlers_.end(), handler) != handlers_.end();
    }
    std::size_t Count() const { return handlers_.size(); }
    const std::vector<Handler>& Handlers() const { return handlers_; }
    void Reserve(std::size_t count) {
        handlers_.reserve(count);
        running_.reserve(count);
    }

    // Calls every handler present when the run starts whose owner still exists. A handler may
    // subscribe, unsubscribe or run the event again: each run walks its own copy of the list.
    void Run(Args... args) {
        std::erase_if(handlers_, [](const Handler& h) { return h.IsGone(); });
        if (handlers_.empty()) return;
        std::vector<Handler> nested;
        std::vector<Handler>& list = depth_ == 0 ? running_ : nested;
        list.assign(handlers_.begin(), handlers_.end());
        ++depth_;
        for (const Handler& h : list) {
            // An owner destroyed by an earlier handler of this same run is skipped too.
            if (!h.IsGone()) h.invoke(h.object, args...);
        }
        --depth_;
        list.clear();
    }

private:
    std::vector<Handler> handlers_;
    std::vector<Handler> running_;  // reused, so a run allocates nothing once warm
    int depth_ = 0;
};

// The pause and construct broadcasts take no argument.
using Broadcast = Event<>;
