/*
 * Drives coroutines for components, resuming each one when what it waits for has come. Start runs
 * a routine up to its first wait; after that RunPhase looks at the wait held by the entry's leaf
 * and resumes it when due. Stop and StopAll only set a flag, and Sweep later destroys the frames
 * and moves the entries to spare_ for reuse. Sweep does nothing while depth_ is above zero, so a
 * routine can start or stop others, or itself, without its frame vanishing under it.
 */
#include "platform/scheduler/scheduler.h"

#include <algorithm>

#include "platform/time/game_time.h"

namespace platform {

void Scheduler::Start(Component& owner, std::string_view name, Routine routine) {
    if (!routine.Valid()) return;
    std::unique_ptr<Entry> entry;
    if (spare_.empty()) {
        entry = std::make_unique<Entry>();
        // Room to keep every entry made, so that a routine's end never allocates.
        if (spare_.capacity() < ++made_) spare_.reserve(2 * made_);
    } else {
        entry = std::move(spare_.back());
        spare_.pop_back();
        // A stopped entry goes to spare_ with its flag still set; without this reset the reused
        // entry would never be resumed.
        entry->stopped = false;
    }
    entry->owner = &owner;
    entry->name = name;
    entry->top = std::move(routine);
    entry->leaf = entry->top.GetHandle();
    // The promise points into the entry itself. Entries sit on the heap behind unique_ptr, so the
    // address holds while entries_ grows or Sweep moves the pointers.
    entry->top.GetHandle().promise().leaf = &entry->leaf;
    Entry& e = *entry;
    entries_.push_back(std::move(entry));
    Resume(e);  // a routine runs at once until its first wait
    Sweep();
}

// Names need not be unique per owner: every entry that matches is marked. IsRunning turns false at
// once, though the frame lives on until the next Sweep.
void Scheduler::Stop(const Component& owner, std::string_view name) {
    for (auto& e : entries_) {
        if (e->owner == &owner && e->name == name) e->stopped = true;
    }
}

void Scheduler::StopAll(const Component& owner) {
    for (auto& e : entries_) {
        if (e->owner == &owner) e->stopped = true;
    }
}

bool Scheduler::IsRunning(const Component& owner, std::string_view name) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) {
        return e->owner == &owner && e->name == name && !e->stopped && !e->top.Done();
    });
}

void Scheduler::Resume(Entry& entry) {
    if (entry.stopped || entry.top.Done()) return;
    ++depth_;
    // Cleared before resuming, since the routine sets its next wait while it runs; clearing
    // afterwards would wipe that one.
    entry.leaf.promise().wait = {};
    entry.leaf.resume();
    --depth_;
}

void Scheduler::RunPhase(bool endOfFrame) {
    const double now = Time().time;
    // Entries started during this phase are left for the next one.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (e.stopped || e.top.Done()) continue;
        const WaitState& w = e.leaf.promise().wait;
        bool due = false;
        switch (w.kind) {
            case WaitKind::EndOfFrame:
                due = endOfFrame;
                break;
            case WaitKind::NextFrame:
                // With until at 7, the routine becomes due in frame 8.
                due = !endOfFrame && Time().frameCount > w.until;
                break;
            case WaitKind::Seconds:
                due = !endOfFrame && now >= w.until;
                break;
            case WaitKind::Async:
                due = !endOfFrame && (w.async == nullptr || w.async->IsDone());
                break;
            case WaitKind::None:
                due = !endOfFrame;
                break;
            case WaitKind::Child:
                break;
        }
        if (due) Resume(e);
    }
    Sweep();
}

void Scheduler::RunFramePhase() {
    RunPhase(false);
}

void Scheduler::ShiftTime(double seconds) {
    for (auto& entry : entries_) {
        WaitState& w = entry->leaf.promise().wait;
        // Seconds waits hold an absolute game time. One due at 12 when the clock reads 10 moves to
        // 102 when the clock jumps by 90 to 100, so 2 seconds still remain.
        if (!entry->stopped && w.kind == WaitKind::Seconds) w.until += seconds;
    }
}
void Scheduler::RunEndOfFramePhase() {
    RunPhase(true);
}

void Scheduler::Sweep() {
    if (depth_ > 0) return;
    const auto finished = [](const Entry& e) { return e.stopped || e.top.Done(); };
    // Frames first, with the list whole: the end of a frame may start another routine.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (finished(*entries_[i])) entries_[i]->top = Routine();
    }
    // The finished entries are kept for the next routines.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (finished(*entries_[i])) {
            spare_.push_back(std::move(entries_[i]));
        } else {
            // Running entries slide down over the gaps and keep their order, which is the order
            // RunPhase resumes them in.
            if (kept != i) entries_[kept] = std::move(entries_[i]);
            ++kept;
        }
    }
    entries_.resize(kept);
}

}  // namespace platform
