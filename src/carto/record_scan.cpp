#include "carto/record_scan.h"

#include <algorithm>
#include <utility>

namespace tavu {

namespace {

// An element's kind and vertex count before its vertices.
constexpr std::int64_t elementHeaderSize = 5;

}  // namespace

RecordScan::RecordScan(BinaryReader& cor, ElementTest test) : cor_(cor), test_(std::move(test)) {}

bool RecordScan::found(const RecordLocation& location)
{
    // Positions count from 1; 0 or below, or no element: no geometry.
    if (location.position <= 0 || location.elements <= 0)
        return false;
    const std::int64_t start = location.position - 1;
    if (start >= readUpTo_) {
        // Nothing from here on has been read: no need to remember it.
        Progress fresh{start};
        follow(fresh, location.elements);
        return fresh.finds(location.elements);
    }
    Progress& known = known_.try_emplace(start, Progress{start}).first->second;
    follow(known, location.elements);
    return known.finds(location.elements);
}

void RecordScan::follow(Progress& progress, std::int32_t elements)
{
    if (progress.outcome != Progress::Open || progress.passed >= elements)
        return;
    // A seek costs a system call: records read straight on need none.
    if (progress.next != at_ && !cor_.seek(progress.next)) {
        progress.outcome = Progress::Ended;
        return;
    }
    at_ = progress.next;
    while (progress.passed < elements) {
        ++elementsRead_;
        const std::int64_t left = cor_.size() - at_;
        auto element = readElement(cor_, left);
        if (!element) {
            // Where the file stands after a failed read is unknown. A position
            // past the end read nothing.
            at_ = -1;
            if (left >= elementHeaderSize)
                readUpTo_ = std::max(readUpTo_, progress.next + elementHeaderSize);
            progress.outcome = Progress::Ended;
            return;
        }
        at_ += elementHeaderSize + static_cast<std::int64_t>(element->vertices.size() * sizeof(GeoPoint));
        readUpTo_ = std::max(readUpTo_, at_);
        if (test_(*element)) {
            progress.outcome = Progress::Found;
            return;
        }
        progress.next = at_;
        ++progress.passed;
    }
}

}  // namespace tavu
