#pragma once

#include <cassert>
#include <cstdint>
#include <utility>
#include <vector>

namespace platform::physics_detail {

// Values in reusable slots, named by index plus generation. Removing a value bumps its slot's
// generation, so every earlier name of the slot stops finding anything.
template <class T>
class SlotPool {
public:
    struct Key {
        std::uint32_t index = 0;
        std::uint32_t generation = 0;
    };

    Key Add(T value) {
        std::uint32_t index = 0;
        if (freeIndices.empty()) {
            index = static_cast<std::uint32_t>(slots.size());
            slots.emplace_back();
        } else {
            index = freeIndices.back();
            freeIndices.pop_back();
        }
        Slot& slot = slots[index];
        slot.value = std::move(value);
        slot.live = true;
        return {index, slot.generation};
    }

    T* Find(std::uint32_t index, std::uint32_t generation) {
        if (index >= slots.size()) return nullptr;
        Slot& slot = slots[index];
        return slot.live && slot.generation == generation ? &slot.value : nullptr;
    }

    const T* Find(std::uint32_t index, std::uint32_t generation) const {
        return const_cast<SlotPool*>(this)->Find(index, generation);
    }

    // The live value at `index`, for names held internally that cannot go stale.
    T& At(std::uint32_t index) {
        assert(index < slots.size() && slots[index].live);
        return slots[index].value;
    }

    const T& At(std::uint32_t index) const { return const_cast<SlotPool*>(this)->At(index); }

    std::uint32_t GenerationAt(std::uint32_t index) const { return slots[index].generation; }
    // Slots made so far, live or free: the most values held at once.
    std::size_t SlotCount() const { return slots.size(); }

    void Remove(std::uint32_t index) {
        Slot& slot = slots[index];
        assert(slot.live);
        slot.live = false;
        slot.value = T{};
        slot.generation = slot.generation == UINT32_MAX ? 1 : slot.generation + 1;
        freeIndices.push_back(index);
    }

private:
    struct Slot {
        T value{};
        std::uint32_t generation = 1;
        bool live = false;
    };

    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeIndices;
};

}  // namespace platform::physics_detail
