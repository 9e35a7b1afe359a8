#pragma once

#include "studyarea/line_fields.h"

#include <string>
#include <vector>

namespace tavu::test {

// The rows a chooser shows of these names.
inline std::vector<std::string> shownNames(const LineNames& names)
{
    std::vector<std::string> rows;
    for (std::size_t line = 0; line < names.shownCount(); ++line)
        rows.emplace_back(names.name(line));
    return rows;
}

}  // namespace tavu::test
