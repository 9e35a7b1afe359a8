#include "studyarea/overlay_slots.h"

namespace tavu {

std::optional<std::size_t> OverlaySlots::show(std::int32_t searchNumber)
{
    if (used_ == capacity)
        return std::nullopt;
    OverlaySlot& slot = slots_[used_];
    slot.searchNumber = searchNumber;
    slot.currentDocument = 1;
    return used_++;
}

bool OverlaySlots::hide(std::int32_t searchNumber)
{
    const auto index = find(searchNumber);
    if (!index)
        return false;
    for (std::size_t i = *index; i + 1 < used_; ++i)
        slots_[i] = slots_[i + 1];
    --used_;
    return true;
}

std::optional<std::size_t> OverlaySlots::find(std::int32_t searchNumber) const
{
    for (std::size_t i = 0; i < used_; ++i)
        if (slots_[i].searchNumber == searchNumber)
            return i;
    return std::nullopt;
}

}  // namespace tavu
