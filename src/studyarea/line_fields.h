#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavu {

class TextReader;

// What the catalogue and the dictionary share: their lists show every line's
// second word ("" for a line without one), so that a name's place in the
// list is its line's; and their fields are whole words.

std::vector<std::string> secondWordOfEveryLine(TextReader& in, std::size_t lineLimit);

// A word as "%d" reads it, when nothing of the word is left over.
std::optional<std::int64_t> wholeInteger(std::string_view word);
// A word as "%lf" reads it, when nothing is left over and the number is finite.
std::optional<double> wholeReal(std::string_view word);

}  // namespace tavu
