#pragma once

#include <string>
#include <string_view>

namespace tavu {

// Medium text is Windows-1252; these convert at the edges (display, file names).
std::string cp1252ToUtf8(std::string_view text);
// Characters without a Windows-1252 form become '?'.
std::string utf8ToCp1252(std::string_view text);
// Letters as Windows-1252 capitals (accented ones included); other bytes stay.
std::string capitals1252(std::string_view text);

}  // namespace tavu
