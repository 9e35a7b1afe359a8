#include "session/table_entry.h"

#include "platform/drive_map.h"

namespace tavu {

std::string tableFile(std::string_view directory, std::string_view name, std::string_view extension)
{
    return inDirectory(directory, std::string(name) + std::string(extension));
}

}  // namespace tavu
