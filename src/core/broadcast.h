#pragma once

#include <vector>

// A list of handlers called in the order they were added: the controller's pause broadcast
// and the wave manager's construct broadcast. The same handler may be added twice; removing
// takes out the first entry naming the same operation of the same object.
class Broadcast {
public:
    struct Handler {
        void* object = nullptr;
        const void* operation = nullptr;  // identifies the member function
        void (*invoke)(void* object) = nullptr;
        bool operator==(const Handler& o) const { return object == o.object && operation == o.operation; }
    };

    // Broadcast::Of<&Tower::OnPause>(tower)
    template <auto Method, class T>
    static Handler Of(T& object) {
        return {&object, &Key<Method>::id, [](void* o) { (static_cast<T*>(o)->*Method)(); }};
    }

    void Subscribe(Handler handler) { handlers_.push_back(handler); }
    void UnSubscribe(Handler handler);
    void ClearAllSubscribers() { handlers_.clear(); }
    // Calls every handler present when the broadcast starts.
    void Run();
    std::size_t Count() const { return handlers_.size(); }
    bool Contains(const Handler& handler) const;

private:
    template <auto Method>
    struct Key {
        static constexpr char id = 0;
    };
    std::vector<Handler> handlers_;
    std::vector<Handler> running_;
};
