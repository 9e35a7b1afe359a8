// A palette file as the map window loads it and as the palette chooser's
// preview strip paints it.
#include "fuzz_file.h"
#include "fuzz_medium.h"

#include "platform/recording_surface.h"
#include "studyarea/palette_file.h"

using namespace tavu;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static fuzz::InputFile input;
    const std::string& path = input.write(data, size);

    const auto palette = readPalette(path);
    fuzz::expect(palette.has_value(), "a readable file is a palette");
    RecordingSurface surface;
    fuzz::expect(loadPalette(surface, path) == palette && surface.palette() == *palette,
                 "the surface takes the palette read");
    for (int width : {0, 255, 256, 1000, 4096}) {
        const auto cells = previewCells(path, width);
        fuzz::expect(cells.size() <= 256, "at most 256 cells");
        for (const PreviewCell& cell : cells)
            fuzz::expect(width < 256 || (cell.x >= 0 && cell.x + cell.width <= width + 1),
                         "a cell lies on the strip");
    }
    return 0;
}
