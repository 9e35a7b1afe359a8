// A base's imagem.dir as the document window's image choice reads it.
#include "fuzz_medium.h"

#include "display/document_images.h"
#include "session/base_entry.h"

using namespace tavu;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static fuzz::FuzzMedium medium(fuzz::mediumTarget("image_list_fuzzer"));
    medium.load(data, size);
    const std::string directory = baseDirectory(fuzz::fuzzDrive, fuzz::fuzzBaseCode);
    for (std::int32_t document = -1; document <= 13; ++document) {
        auto names = documentImages(medium.drives(), directory, document);
        if (!names)
            continue;
        fuzz::expect(names->size() <= imageChoiceLimit, "at most 10 images");
        for (const std::string& name : *names)
            fuzz::expect(name.size() <= 12 && medium.drives().exists(imageFile(directory, name)),
                         "names of existing files of the image directory");
    }
    return 0;
}
