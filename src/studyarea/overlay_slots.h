#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace tavu {

// One search drawn over the map: its number, the position (from 1) of the
// document its result window shows, and the style of its lines.
struct OverlaySlot {
    std::int32_t searchNumber = 0;
    std::int32_t currentDocument = 1;
    std::string lineStyle = "SOLIDA";
};

// The searches drawn over the map, at most five, in the order they were
// shown; the index of a search's slot gives its marker. The slots in use are
// always the first ones.
class OverlaySlots {
public:
    static constexpr std::size_t capacity = 5;

    // Takes the next free slot for search n at document 1 (the slot keeps the
    // style it holds); nothing when all five are in use.
    std::optional<std::size_t> show(std::int32_t searchNumber);
    // Gives search n's slot back: the later slots move down one place with
    // everything they hold. False when n is not shown.
    bool hide(std::int32_t searchNumber);
    std::optional<std::size_t> find(std::int32_t searchNumber) const;
    void clear() { used_ = 0; }

    std::span<const OverlaySlot> inUse() const { return {slots_.data(), used_}; }
    OverlaySlot& operator[](std::size_t index) { return slots_[index]; }
    const OverlaySlot& operator[](std::size_t index) const { return slots_[index]; }
    std::size_t size() const { return used_; }
    bool empty() const { return used_ == 0; }

private:
    std::array<OverlaySlot, capacity> slots_{};
    std::size_t used_ = 0;
};

}  // namespace tavu
