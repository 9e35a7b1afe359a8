#pragma once

#include "platform/drive_map.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavu {

// The image choice holds at most this many names.
inline constexpr std::size_t imageChoiceLimit = 10;
inline constexpr std::size_t imageNameLimit = 12;

// Whether `name` can stand in the image list: 1 to 12 characters, no blank
// or control character, no path separator or drive colon, not "." or "..",
// so it always names a file inside the image directory.
bool validImageName(const std::string& name);

// DIR\imagem\imagem.dir of a base directory.
std::string imageListFile(std::string_view baseDirectory);
// DIR\imagem\NAME
std::string imageFile(std::string_view baseDirectory, std::string_view name);

// The images of `document` in the base's image list whose files exist, in
// list order: the first 10; a name that is longer than 12 characters or
// does not stay inside the image directory is left out. Nothing when the
// list cannot be opened.
std::optional<std::vector<std::string>> documentImages(const DriveMap& drives,
                                                       std::string_view baseDirectory,
                                                       std::int32_t document);

}  // namespace tavu
