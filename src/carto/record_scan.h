#pragma once

#include "carto/coordinate_files.h"
#include "platform/binary_io.h"

#include <cstdint>
#include <functional>
#include <unordered_map>

namespace tavu {

// Tells, record after record of one search, whether a record's geometry has
// an element that passes a test: its elements are read one after another
// from its position, the first that passes finds the record and one that
// cannot be read ends it.
//
// Records that lie one after another are read straight on. A record that
// starts where the search has read before (records sharing their geometry,
// or a medium built to make every record reread a large or lying element) is
// answered from what the search remembers of that position and is read only
// as far as no earlier record went, so however many records share a
// position its elements are read at most twice in the search.
class RecordScan {
public:
    using ElementTest = std::function<bool(const GeoElement&)>;

    RecordScan(BinaryReader& cor, ElementTest test);

    bool found(const RecordLocation& location);
    // Elements read so far, damaged ones included.
    std::int64_t elementsRead() const { return elementsRead_; }

private:
    // How far the elements from one position have been followed.
    struct Progress {
        std::int64_t next;        // offset of the first element not yet read
        std::int32_t passed = 0;  // elements read that did not pass
        enum { Open, Found, Ended } outcome = Open;

        bool finds(std::int32_t elements) const { return outcome == Found && passed < elements; }
    };

    void follow(Progress& progress, std::int32_t elements);

    BinaryReader& cor_;
    ElementTest test_;
    std::int64_t at_ = -1;       // where the file stands; -1: unknown
    std::int64_t readUpTo_ = 0;  // the end of the bytes read so far
    std::int64_t elementsRead_ = 0;
    std::unordered_map<std::int64_t, Progress> known_;
};

}  // namespace tavu
