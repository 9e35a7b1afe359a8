#include "medium/image_list_writer.h"

#include <system_error>

namespace tavu::medium {

namespace {

std::filesystem::path listPath(const std::filesystem::path& baseDirectory)
{
    std::error_code ec;
    std::filesystem::create_directories(baseDirectory / "imagem", ec);
    return baseDirectory / "imagem" / "imagem.dir";
}

}  // namespace

ImageListWriter::ImageListWriter(const std::filesystem::path& baseDirectory)
    : list_(listPath(baseDirectory))
{
}

bool ImageListWriter::add(std::int32_t document, const std::vector<std::string>& names,
                          std::string& error)
{
    if (document <= lastDocument_) {
        error = "images of document " + std::to_string(document) + " come after document " +
                std::to_string(lastDocument_);
        return false;
    }
    for (const auto& name : names)
        if (!validImageName(name)) {
            error = "image name \"" + name + "\" is not a file name of 1 to " +
                    std::to_string(imageNameLimit) + " characters without blanks or separators";
            return false;
        }
    const std::string number = std::to_string(document);
    for (const auto& name : names)
        list_.out().bytes(number + " " + name + "\r\n");
    lastDocument_ = document;
    list_.flushIfFull();
    return true;
}

bool ImageListWriter::close(std::string& error)
{
    if (!list_.close()) {
        error = "cannot write " + list_.path().string();
        return false;
    }
    return true;
}

}  // namespace tavu::medium
