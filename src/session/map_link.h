#pragma once

#include <cstdint>

namespace tavu {

// The fixed numbers of the private messages between the program's windows.
namespace message {
inline constexpr int showTextSearch = 1018;  // ShowSearch from a document window
inline constexpr int hideSearch = 1021;
inline constexpr int setCurrentDocument = 1022;
inline constexpr int showTableSearch = 1023;  // ShowSearch from a table window
}  // namespace message

// What the result windows tell the study-area map window. The map window
// implements it while it exists; the calls are posted messages, so an
// implementation queues them and they run after the caller's handler returns.
class MapLink {
public:
    virtual ~MapLink() = default;
    // `messageNumber` is message::showTextSearch or message::showTableSearch.
    virtual void showSearch(int messageNumber, std::int32_t searchNumber) = 0;
    virtual void hideSearch(std::int32_t searchNumber) = 0;
    // `position` counts from 1 in the search's result list.
    virtual void setCurrentDocument(std::int32_t searchNumber, std::int32_t position) = 0;
};

}  // namespace tavu
