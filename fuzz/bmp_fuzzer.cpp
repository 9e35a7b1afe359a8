// Any input, read as a bitmap in both variants, must end with a picture or a
// refusal, never out of bounds.

#include "fuzz_file.h"

#include "images/bmp_reader.h"
#include "platform/scripted_ui.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static tavu::fuzz::InputFile input;
    const std::string& path = input.write(data, size);
    for (tavu::PixelFormat format : {tavu::PixelFormat::Direct, tavu::PixelFormat::Paletted}) {
        tavu::ScriptedUi ui;
        tavu::fuzz::SmallPicture picture;
        if (tavu::readBmp(ui, {}, path, format, picture) &&
            (picture.width() <= 0 || picture.height() <= 0))
            std::abort();
    }
    return 0;
}
