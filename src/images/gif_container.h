#pragma once

#include "images/picture.h"
#include "platform/ui.h"

#include <filesystem>

namespace tavu {

// Reads the first picture of a GIF file (87a or 89a) into `sink`: the colour
// tables over the viewer's palette, the extensions (noticed, owned by
// `noticeOwner` or else by `owner`, and passed over), interlaced rows in their
// four passes. Every report is a warning captioned "VeGif"; false after any
// report but the aspect warning and the extension notices. The viewer's
// palette is read from `viewerPaletteFile`.
bool readGif(Ui& ui, WindowHandle owner, const std::filesystem::path& path, PixelFormat format,
             PictureSink& sink, WindowHandle noticeOwner = {},
             const std::filesystem::path& viewerPaletteFile = viewerPaletteName);

}  // namespace tavu
