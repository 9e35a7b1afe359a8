/*
 * Finds the image files of one document by reading the base's image list and keeping the entries
 * whose names are plain and whose files exist. The name is checked before it is joined to the
 * image directory and looked up, so a list entry cannot lead the lookup elsewhere.
 */
#include "display/document_images.h"

#include "platform/text_reader.h"

#include <algorithm>

namespace tavu {

namespace {

constexpr std::size_t imageListLineLimit = 128;

}  // namespace

bool validImageName(const std::string& name)
{
    return !name.empty() && name.size() <= imageNameLimit && name != "." && name != ".." &&
           std::none_of(name.begin(), name.end(), [](char c) {
               // Without the cast, accented letters and other bytes from 0x80 up would be negative
               // where char is signed, and would be refused as control characters.
               return static_cast<unsigned char>(c) <= ' ' || c == '/' || c == '\\' || c == ':';
           });
}

std::string imageListFile(std::string_view baseDirectory)
{
    return imageFile(baseDirectory, "imagem.dir");
}

std::string imageFile(std::string_view baseDirectory, std::string_view name)
{
    return std::string(baseDirectory) + "\\imagem\\" + std::string(name);
}

std::optional<std::vector<std::string>> documentImages(const DriveMap& drives,
                                                       std::string_view baseDirectory,
                                                       std::int32_t document)
{
    auto list = TextReader::open(drives, imageListFile(baseDirectory));
    if (!list)
        return std::nullopt;
    std::vector<std::string> names;
    std::string line;
    while (names.size() < imageChoiceLimit && list->readLine(line, imageListLineLimit)) {
        TextReader fields(line);
        std::int64_t number = 0;
        std::string name;
        if (!fields.scanInt(number) || !fields.scanWord(name))
            continue;
        // For document 5 and entries numbered 3, 5, 5, 9, the 3 is passed over, both 5s are
        // considered and the 9 ends the reading.
        if (number > document)
            break;  // the list is in document order
        // Names come from the medium: only plain file names of the image directory.
        if (number == document && validImageName(name) &&
            drives.exists(imageFile(baseDirectory, name)))
            names.push_back(std::move(name));
    }
    return names;
}

}  // namespace tavu
