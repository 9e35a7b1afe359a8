/*
 * Builds the catalogue and base paths, each function extending the previous one: 'C', "ABCD" and
 * ".dsc" give C:\tavu\lorno\ABCD\ABCD.dsc, so the extension brings its own dot.
 */
#include "session/base_entry.h"

namespace tavu {

std::string catalogueDirectory(char drive)
{
    return std::string(1, drive) + ":\\tavu\\lorno\\";
}

std::string baseDirectory(char drive, std::string_view code)
{
    return catalogueDirectory(drive) + std::string(code);
}

std::string baseFile(char drive, std::string_view code, std::string_view extension)
{
    return baseDirectory(drive, code) + "\\" + std::string(code) + std::string(extension);
}

std::string BaseEntry::directory() const
{
    return baseDirectory(drive, code);
}

}  // namespace tavu
