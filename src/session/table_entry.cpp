#include "session/table_entry.h"

namespace tavu {

std::string tableFile(std::string_view directory, std::string_view name, std::string_view extension)
{
    std::string file(directory);
    if (!file.ends_with('\\'))
        file += '\\';
    file += name;
    file += extension;
    return file;
}

}  // namespace tavu
