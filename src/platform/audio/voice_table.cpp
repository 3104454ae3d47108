/*
 * Decides which channel a new sound takes and gives each sound an id that stops matching once its
 * channel is reused. A caller runs Choose, starts the sound on that channel and then calls Begin,
 * which records the priority and start order that later choices compare. ChannelOf undoes the id
 * arithmetic of Begin.
 */
#include "platform/audio/voice_table.h"

#include <algorithm>
#include <cassert>
#include <limits>

namespace platform {

int ChooseVoice(std::span<const VoiceSlot> slots, int priority) {
    int victim = -1;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const VoiceSlot& s = slots[i];
        if (!s.busy) return static_cast<int>(i);
        if (victim < 0) {
            victim = static_cast<int>(i);
            continue;
        }
        const VoiceSlot& v = slots[static_cast<std::size_t>(victim)];
        if (s.priority > v.priority || (s.priority == v.priority && s.started < v.started)) {
            victim = static_cast<int>(i);
        }
    }
    // The comparison is strict: with every slot busy at priority 100, a new sound at 100 gets -1,
    // while one at 99 takes the oldest.
    if (victim >= 0 && slots[static_cast<std::size_t>(victim)].priority > priority) return victim;
    return -1;
}

VoiceTable::VoiceTable(int count)
    : slots_(static_cast<std::size_t>(count)), generations_(static_cast<std::size_t>(count), 0) {
    assert(count > 0);
}

int VoiceTable::Choose(int priority, const std::function<bool(int)>& stillBusy) {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i].busy) slots_[i].busy = stillBusy(static_cast<int>(i));
    }
    return ChooseVoice(slots_, std::clamp(priority, PRIORITY_HIGHEST, PRIORITY_LOWEST));
}

VoiceId VoiceTable::Begin(int channel, int priority) {
    const auto c = static_cast<std::size_t>(channel);
    slots_[c] = {true, std::clamp(priority, PRIORITY_HIGHEST, PRIORITY_LOWEST), ++started_};
    // Ids are generation * count + channel. Generations run from 1 (0 marks a channel never
    // used) and wrap before the id overflows.
    const std::int32_t last = std::numeric_limits<std::int32_t>::max() / Count() - 1;
    generations_[c] = generations_[c] % last + 1;
    // With 16 channels, generation 3 on channel 5 gives 3 * 16 + 5 = 53, and ChannelOf gets back
    // 53 % 16 = 5 and 53 / 16 = 3.
    return generations_[c] * Count() + channel;
}

int VoiceTable::ChannelOf(VoiceId voice) const {
    if (voice < 0) return -1;
    const int channel = voice % Count();
    const std::int32_t generation = voice / Count();
    if (generation == 0 || generations_[static_cast<std::size_t>(channel)] != generation) return -1;
    return channel;
}

}  // namespace platform
