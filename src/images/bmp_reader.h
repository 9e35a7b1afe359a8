#pragma once

#include "images/picture.h"
#include "platform/ui.h"

#include <filesystem>

namespace tavu {

// Reads an uncompressed Windows bitmap of 1, 4, 8 or 24 bits per pixel into
// `sink`, bottom row first as the file stores it. The colour table follows
// the information header, which may be longer than 40 bytes (never shorter). Paletted: the file's colours
// replace the first entries of the viewer's palette and 24-bit colours become
// their nearest entries. Reports are warnings captioned "BMP SHOW" owned by
// `owner`; a file that cannot be opened is refused without one. A file that
// ends inside the pixel data is read as if every missing byte were 255, unless
// more than 64 KiB of it are missing: that is refused as damaged.
// The viewer's palette is read from `viewerPaletteFile`.
bool readBmp(Ui& ui, WindowHandle owner, const std::filesystem::path& path, PixelFormat format,
             PictureSink& sink, const std::filesystem::path& viewerPaletteFile = viewerPaletteName);

}  // namespace tavu
