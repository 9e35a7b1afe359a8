#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace tavu {

// The bytes a regular file holds from its start up to its first hole. A
// hole (a stretch of a sparse file that was never written) reads as zeros but
// is stored nowhere, so a file that is mostly hole is as long as it says only
// in name. Where the file system keeps no holes, or cannot tell, this is the
// file's size. Nothing for what is not a regular file or cannot be opened;
// the open never waits (a FIFO is no regular file).
std::optional<std::int64_t> storedLength(const std::filesystem::path& path);

}  // namespace tavu
