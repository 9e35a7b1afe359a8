#pragma once

#include "session/result_window_opener.h"

#include <cstdint>

namespace tavu {

struct Session;

// Opens result windows over the main window's client area (its left half
// while a study area is open).
class QtResultWindowManager : public ResultWindowOpener {
public:
    explicit QtResultWindowManager(Session& session) : session_(session) {}

    void openResultWindow(std::int32_t searchNumber) override;
    // Posted to the first open window of the search, as its show request.
    void showResultPosition(std::int32_t searchNumber, std::int32_t position) override;

private:
    Session& session_;
};

}  // namespace tavu
