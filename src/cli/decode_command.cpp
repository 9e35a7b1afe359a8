#include "cli/decode_command.h"

#include "cli/console_ui.h"
#include "images/image_file.h"
#include "platform/replacement_file.h"

#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>
#include <system_error>

namespace tavu {

namespace {

// Row by row, so the output costs no memory beside the picture.
bool writeRows(PictureBuffer& picture, std::FILE* out)
{
    const std::string header = "P6\n" + std::to_string(picture.width()) + " " +
                               std::to_string(picture.height()) + "\n255\n";
    if (std::fwrite(header.data(), 1, header.size(), out) != header.size())
        return false;
    const std::size_t rowBytes = 3 * static_cast<std::size_t>(picture.width());
    for (int y = 0; y < picture.height(); ++y)
        if (std::fwrite(picture.row(y), 1, rowBytes, out) != rowBytes)
            return false;
    return true;
}

bool writePpm(PictureBuffer& picture, const std::string& path)
{
    ReplacementFile out(path);
    return out && writeRows(picture, out.get()) && out.commit();
}

}  // namespace

int runDecodeCommand(const std::vector<std::string>& args, std::ostream& err)
{
    if (args.size() != 2) {
        err << "usage: tavu-cli decode FILE OUT.ppm\n";
        return 2;
    }
    ConsoleUi ui(err);
    std::string path = args[0];
    const int kind = findImageFile(path);
    if (kind == 0) {
        ui.message({}, "Nao existe imagem para esta ocorrencia !", "Imagem", Icon::Stop, Buttons::Ok);
        return 1;
    }
    PictureBuffer picture;
    if (!readImage(ui, {}, path, kind, PixelFormat::Direct, picture))
        return 1;
    if (!writePpm(picture, args[1])) {
        err << "tavu-cli: cannot write " << args[1] << "\n";
        return 1;
    }
    return 0;
}

}  // namespace tavu
