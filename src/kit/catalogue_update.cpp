/*
 * Rebuilds a text catalogue in memory, line by line, with one new line in place of the first
 * match, and hands the whole text to writeWholeFile, throwing BuildError if that fails.
 */
#include "kit/catalogue_update.h"

#include "kit/theme_build.h"
#include "platform/replacement_file.h"

#include <fstream>
#include <sstream>

namespace tavu::kit {

namespace {

std::string wordOf(const std::string& line, int word)
{
    std::istringstream in(line);
    std::string w;
    for (int i = 0; i < word; ++i)
        if (!(in >> w))
            return {};
    return w;
}

}  // namespace

void updateCatalogue(const std::filesystem::path& file, int word, const std::string& name,
                     const std::string& line)
{
    std::string out;
    bool replaced = false;
    std::ifstream in(file, std::ios::binary);
    std::string old;
    while (std::getline(in, old)) {
        std::string bare = old;
        if (!bare.empty() && bare.back() == '\r')
            bare.pop_back();
        // A blank last line is dropped so that an appended line follows the entries directly;
        // blank lines further up stay.
        if (bare.empty() && in.peek() == EOF)
            break;
        // Later lines with the same name stay as they are.
        if (!replaced && wordOf(bare, word) == name) {
            bare = line;
            replaced = true;
        }
        out += bare + "\r\n";
    }
    if (!replaced)
        out += line + "\r\n";
    if (!writeWholeFile(file, out))
        throw BuildError("cannot replace " + file.string());
}

}  // namespace tavu::kit
