#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace tavu {

// The message that moves the progress window of a grid on paper.
inline constexpr int progressMessage = 1015;

// What the window shows after a message: floor(100 - 100 count / total)
// (a total of 0 leaves it at 0).
double progressValue(std::int64_t total, std::int64_t count);
// The value as "%f" writes it, then " %".
std::string progressText(double value);

// The progress window of a grid being plotted, told before each row.
class GridProgress {
public:
    virtual ~GridProgress() = default;
    virtual void report(std::int64_t total, std::int64_t count) = 0;
};

// Makes the window when the plotting of a grid starts; it goes when the
// returned object does.
using GridProgressOpener = std::function<std::unique_ptr<GridProgress>()>;

}  // namespace tavu
