#pragma once

#include "display/document_images.h"
#include "medium/buffered_file.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tavu::medium {

// Writes imagem/imagem.dir under a base directory: "%d %s" per image, the
// document number and the image's file name, lines ending in CR LF.
class ImageListWriter {
public:
    explicit ImageListWriter(const std::filesystem::path& baseDirectory);

    // The images of `document`; documents come in ascending order. False,
    // and nothing written, for a name validImageName refuses or a document
    // out of order.
    bool add(std::int32_t document, const std::vector<std::string>& names, std::string& error);
    bool close(std::string& error);

private:
    BufferedFile list_;
    std::int32_t lastDocument_ = 0;
};

}  // namespace tavu::medium
