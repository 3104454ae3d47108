#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Component;
struct OpInfo;

// Delayed and repeating calls of operations by name, on game time. Deactivation does not
// stop them; cancelling or destroying the component does.
class Invoker {
public:
    // Returns false when the component has no operation of that name taking no argument.
    bool Add(Component& owner, std::string_view op, float delay, float interval);
    void Cancel(const Component& owner);
    void Cancel(const Component& owner, std::string_view op);
    bool IsPending(const Component& owner, std::string_view op) const;
    // Runs every call that is due at the current game time.
    void Run();
    std::size_t Count() const { return calls_.size(); }
    // Moves every pending call by the same amount, for a clock set to another time.
    void ShiftTime(double seconds);

private:
    struct Call {
        Component* owner = nullptr;
        const OpInfo* op = nullptr;
        double due = 0.0;
        float interval = -1.0f;  // < 0: once
        bool cancelled = false;
    };
    std::vector<Call> calls_;
    std::vector<Call> added_;  // calls made while running, merged afterwards
    bool running_ = false;
};

}  // namespace platform
