#pragma once

#include <cstdint>

namespace tavu {

// How a search flow below the windows opens the result window of a search.
// The main window's side implements it and sets it on the session.
class ResultWindowOpener {
public:
    virtual ~ResultWindowOpener() = default;
    // A document window for a text-base search, a table window for a table
    // search; nothing opens while five result windows are open or when the
    // search has nothing to show (both told to the user).
    virtual void openResultWindow(std::int32_t searchNumber) = 0;
    // The map's pick asks the open result window of a search to show the
    // document or row at `position` (from 1); nothing when none shows it.
    virtual void showResultPosition(std::int32_t searchNumber, std::int32_t position) = 0;
};

}  // namespace tavu
