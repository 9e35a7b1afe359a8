#include "carto/record_scan.h"

#include <algorithm>
#include <limits>

namespace tavu {

namespace {

// An element's kind and vertex count before its vertices.
constexpr std::int64_t elementHeaderSize = 5;
// No record has this many elements: as many steps as never passing.
constexpr std::int64_t never = std::numeric_limits<std::int16_t>::max();

}  // namespace

RecordStarts recordStartsOf(std::span<const RecordLocation> records)
{
    RecordStarts starts;
    for (const RecordLocation& r : records)
        if (r.position > 0 && r.elements > 0)
            starts.insert(r.position - 1);
    return starts;
}

RecordStarts recordStartsOf(BinaryReader& pnt)
{
    RecordStarts starts;
    LocationReader locations(pnt);
    for (RecordLocation r; locations.next(r);)
        if (r.position > 0 && r.elements > 0)
            starts.insert(r.position - 1);
    return starts;
}

RecordScan::RecordScan(BinaryReader& cor, std::function<RecordStarts()> starts, ElementTest test)
    : cor_(cor), startsOf_(std::move(starts)), test_(std::move(test))
{
}

bool RecordScan::found(const RecordLocation& location)
{
    // Positions count from 1; 0 or below, or no element: no geometry.
    if (location.position <= 0 || location.elements <= 0)
        return false;
    const std::int64_t start = location.position - 1;
    if (start >= readUpTo_)
        return readFresh(start, location.elements);
    return stepsToAPass(start) < location.elements;
}

RecordScan::Read RecordScan::readAt(std::int64_t offset)
{
    // A seek costs a system call: elements read straight on need none.
    if (offset != at_ && !cor_.seek(offset))
        return {Outcome::Damaged, 0};
    at_ = offset;
    ++elementsRead_;
    const std::int64_t left = cor_.size() - offset;
    if (!readElementInto(cor_, element_)) {
        // Where the file stands after a failed read is unknown; a position
        // past the end read nothing.
        at_ = -1;
        if (left >= elementHeaderSize)
            readUpTo_ = std::max(readUpTo_, offset + elementHeaderSize);
        return {Outcome::Damaged, 0};
    }
    at_ += elementHeaderSize + static_cast<std::int64_t>(element_.vertices.size() * sizeof(GeoPoint));
    readUpTo_ = std::max(readUpTo_, at_);
    return {test_(element_) ? Outcome::Passes : Outcome::Fails, at_};
}

// Nothing from `start` on has been read: no need to remember it.
bool RecordScan::readFresh(std::int64_t start, std::int32_t elements)
{
    std::int64_t offset = start;
    for (std::int32_t i = 0; i < elements; ++i) {
        const Read read = readAt(offset);
        if (read.outcome != Outcome::Fails)
            return read.outcome == Outcome::Passes;
        offset = read.next;
    }
    return false;
}

std::int64_t RecordScan::stepsToAPass(std::int64_t start)
{
    if (auto known = steps_.find(start); known != steps_.end())
        return known->second;
    if (!starts_)
        starts_ = startsOf_();

    // Follow the elements to one that passes, one that cannot be read or a
    // record position already known, noting the record positions on the way.
    way_.clear();
    std::int64_t offset = start;
    std::int64_t step = 0;
    std::int64_t last = never;  // steps from the element where the way ends
    for (;;) {
        if (auto known = steps_.find(offset); known != steps_.end()) {
            last = known->second;
            break;
        }
        if (starts_->contains(offset))
            way_.emplace_back(offset, step);
        const Read read = readAt(offset);
        if (read.outcome != Outcome::Fails) {
            last = read.outcome == Outcome::Passes ? 0 : never;
            break;
        }
        offset = read.next;
        ++step;
    }
    for (const auto& [position, before] : way_)
        steps_[position] = std::min(never, last + (step - before));
    return std::min(never, last + step);
}

}  // namespace tavu
