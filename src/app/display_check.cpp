#include "app/display_check.h"

namespace tavu {

namespace {

bool isSet(const char* value) { return value && *value; }

}  // namespace

std::optional<std::string> missingDisplayMessage(const char* qpaPlatform, const char* display,
                                                 const char* waylandDisplay)
{
    if (isSet(qpaPlatform) || isSet(display) || isSet(waylandDisplay))
        return std::nullopt;
    return "tavu: needs a display (DISPLAY and WAYLAND_DISPLAY are unset); without one run "
           "tavu-cli, or tavu under xvfb-run or with QT_QPA_PLATFORM=offscreen";
}

}  // namespace tavu
