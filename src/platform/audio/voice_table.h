#pragma once

// The voices both sound back ends share: which voice a new sound takes, and voice ids that go
// stale once their voice is reused.

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "platform/audio/audio_device.h"

namespace platform {

inline constexpr int VOICE_COUNT = 16;

struct VoiceSlot {
    bool busy = false;
    int priority = PRIORITY_NORMAL;  // 0 most important .. 256 least
    std::uint64_t started = 0;       // larger is more recent
};

// The voice a new sound of `priority` takes: the first free one; otherwise the least important
// busy one (the oldest among equals) when it is less important than the new sound; else -1.
int ChooseVoice(std::span<const VoiceSlot> slots, int priority);

class VoiceTable {
public:
    explicit VoiceTable(int count);

    // Refreshes which voices still sound through `stillBusy(channel)` and picks one, or -1.
    int Choose(int priority, const std::function<bool(int)>& stillBusy);
    // Marks the channel as taken by a new sound and returns the new sound's id.
    VoiceId Begin(int channel, int priority);
    void End(int channel) { slots_[static_cast<std::size_t>(channel)].busy = false; }
    // The channel of a voice that has not been replaced since, or -1.
    int ChannelOf(VoiceId voice) const;
    int Count() const { return static_cast<int>(slots_.size()); }

private:
    std::vector<VoiceSlot> slots_;
    std::vector<std::int32_t> generations_;
    std::uint64_t started_ = 0;
};

}  // namespace platform
