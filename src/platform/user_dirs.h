#pragma once

#include <filesystem>

namespace tavu {

// The user's directories of the XDG base-directory rules, each with "tavu"
// below it: $XDG_CONFIG_HOME/tavu (else ~/.config/tavu) for the settings, the
// palettes and the symbol library of the user, $XDG_STATE_HOME/tavu (else
// ~/.local/state/tavu) for the work files. A variable that is unset, empty or
// not an absolute path counts as unset; empty when HOME is missing too.
std::filesystem::path userConfigDirectory();
std::filesystem::path userStateDirectory();

}  // namespace tavu
