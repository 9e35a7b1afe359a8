#pragma once

#include <optional>
#include <string>

namespace tavu {

// The one line tavu says instead of starting when it has no display to open
// its window on: no platform named in QT_QPA_PLATFORM and neither DISPLAY nor
// WAYLAND_DISPLAY set (each argument the variable's value, or null).
std::optional<std::string> missingDisplayMessage(const char* qpaPlatform, const char* display,
                                                 const char* waylandDisplay);

}  // namespace tavu
