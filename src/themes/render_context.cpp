#include "themes/render_context.h"

namespace tavu {

std::string studyAreaFile(std::string_view directory, std::string_view name)
{
    std::string path(directory);
    if (!path.ends_with('\\'))
        path += '\\';
    path += name;
    return path;
}

}  // namespace tavu
