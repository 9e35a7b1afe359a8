#include "kit/catalogue_update.h"

#include "kit/staged_directory.h"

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
        if (bare.empty() && in.peek() == EOF)
            break;
        if (!replaced && wordOf(bare, word) == name) {
            bare = line;
            replaced = true;
        }
        out += bare + "\r\n";
    }
    if (!replaced)
        out += line + "\r\n";
    replaceFile(file, out);
}

}  // namespace tavu::kit
