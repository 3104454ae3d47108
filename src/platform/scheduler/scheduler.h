#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scheduler/routine.h"

namespace platform {

class Component;

// Runs the timed routines of all components. Stopping a routine only marks it; frames are
// destroyed at a safe point, so a routine may stop itself (or deactivate its own entity).
class Scheduler {
public:
    void Start(Component& owner, std::string_view name, Routine routine);
    void Stop(const Component& owner, std::string_view name);
    void StopAll(const Component& owner);
    bool IsRunning(const Component& owner, std::string_view name) const;

    // Resumes routines waiting for the next frame, for elapsed game time or for a finished load.
    void RunFramePhase();
    // Resumes routines waiting for the end of the frame (after drawing).
    void RunEndOfFramePhase();
    std::size_t Count() const { return entries_.size(); }
    // Moves every wait on game time by the same amount, for a clock set to another time.
    void ShiftTime(double seconds);

private:
    struct Entry {
        Component* owner = nullptr;
        std::string name;
        Routine top;
        Routine::Handle leaf;
        bool stopped = false;
    };
    void Resume(Entry& entry);
    void RunPhase(bool endOfFrame);
    void Sweep();

    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<std::unique_ptr<Entry>> spare_;  // finished entries, for the next routines
    std::size_t made_ = 0;                       // entries made so far
    int depth_ = 0;  // > 0 while resuming, so sweeping waits until the outermost resume ends
};

}  // namespace platform
