#pragma once

#include "images/picture.h"
#include "platform/draw_surface.h"
#include "platform/drive_map.h"
#include "platform/ui.h"

#include <array>
#include <filesystem>
#include <string>

namespace tavu {

// The kind of picture a name stands for: 0 none, 1 BMP, 2 GIF. A name with an
// extension must end in exactly "BMP", "bmp", "GIF" or "gif" and exist; a name
// without one is tried with ".bmp", then ".gif", and gets the one that exists.
// The extension is looked for in the whole path, directories included.
int findImageFile(std::string& path);
// The same for a native path the drive map gave: a file that a symbolic link
// takes out of every drive is none (0).
int findMediumImageFile(const DriveMap& drives, std::string& path);

// Reads a file that findImageFile found with the BMP reader (kind 1) or the
// GIF decoder (kind 2). Messages are owned by `owner`, the GIF decoder's
// extension notices by `mainWindow` (by `owner` when it is not given).
// The viewer's palette is read from `viewerPaletteFile`.
bool readImage(Ui& ui, WindowHandle owner, const std::string& path, int kind, PixelFormat format,
               PictureSink& sink, WindowHandle mainWindow = {},
               const std::filesystem::path& viewerPaletteFile = viewerPaletteName);

// The 256 colours a reader starts from: the system palette, then the records
// "index red green blue" of the palette file; a missing file leaves the
// system colours, a record whose index is not 0 to 255 is passed over.
Palette viewerPalette(const std::filesystem::path& paletteFile = viewerPaletteName);

// A palette as a picture sink takes it.
std::array<Rgb8, 256> pictureColours(const Palette& palette);

}  // namespace tavu
