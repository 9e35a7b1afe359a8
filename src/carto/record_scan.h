#pragma once

#include "carto/coordinate_files.h"
#include "platform/binary_io.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace tavu {

// Tells, record after record of one search, whether a record's geometry has
// an element that passes a test: its elements are read one after another
// from its position, the first that passes finds the record and one that
// cannot be read ends it.
//
// Records that lie one after another are read straight on. A record that
// starts where the search has read before (records sharing their geometry,
// element counts that run into the records after, or a medium built to make
// every record reread a large or lying element) follows its elements until
// one passes or the elements end, and the search remembers, for every record
// position on that way, how many elements on it comes the first that passes:
// a later record starting there, or reaching there, needs nothing more. So
// however records share or run into each other's elements, each element is
// read at most twice, unless records are built to run into each other in the
// middle of another record's elements.
// The offsets in .cor where records start (positions less one): the places
// a search may come back to.
using RecordStarts = std::unordered_set<std::int64_t>;
RecordStarts recordStartsOf(std::span<const RecordLocation> records);
// The same from a .pnt file, read in blocks.
RecordStarts recordStartsOf(BinaryReader& pnt);

class RecordScan {
public:
    using ElementTest = std::function<bool(const GeoElement&)>;

    // `starts` gives the record starts of the search when the scan first
    // comes back to bytes it has read; a search over records that lie one
    // after another never asks.
    RecordScan(BinaryReader& cor, std::function<RecordStarts()> starts, ElementTest test);

    bool found(const RecordLocation& location);
    // Elements read so far, damaged ones included.
    std::int64_t elementsRead() const { return elementsRead_; }

private:
    enum class Outcome { Passes, Fails, Damaged };
    struct Read {
        Outcome outcome;
        std::int64_t next;  // where the following element starts
    };

    Read readAt(std::int64_t offset);
    bool readFresh(std::int64_t start, std::int32_t elements);
    std::int64_t stepsToAPass(std::int64_t start);

    BinaryReader& cor_;
    std::function<RecordStarts()> startsOf_;
    ElementTest test_;
    std::int64_t at_ = -1;       // where the file stands; -1: unknown
    std::int64_t readUpTo_ = 0;  // the end of the bytes read so far
    std::int64_t elementsRead_ = 0;
    std::optional<RecordStarts> starts_;  // once needed
    // Per record offset, the elements before the first that passes.
    std::unordered_map<std::int64_t, std::int64_t> steps_;
    std::vector<std::pair<std::int64_t, std::int64_t>> way_;  // offset, elements before it
    GeoElement element_;  // the element read last, its vertex memory kept
};

}  // namespace tavu
