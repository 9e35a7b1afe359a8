#include "platform/user_dirs.h"

#include <cstdlib>

namespace fs = std::filesystem;

namespace tavu {

namespace {

fs::path underBase(const char* variable, const char* belowHome)
{
    const char* base = std::getenv(variable);
    if (base && *base && fs::path(base).is_absolute())
        return fs::path(base) / "tavu";
    const char* home = std::getenv("HOME");
    if (home && *home && fs::path(home).is_absolute())
        return fs::path(home) / belowHome / "tavu";
    return {};
}

}  // namespace

fs::path userConfigDirectory() { return underBase("XDG_CONFIG_HOME", ".config"); }

fs::path userStateDirectory() { return underBase("XDG_STATE_HOME", ".local/state"); }

}  // namespace tavu
