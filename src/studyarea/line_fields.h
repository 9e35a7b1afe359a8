#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tavu {

class TextReader;

// What the catalogue and the dictionary share: their lists show every line's
// second word ("" for a line without one), so that a name's place in the
// list is its line's; and their fields are whole words.

// The names of a file's lines. Only the lines that have one are kept, so a
// file of empty lines costs no more than its count.
class LineNames {
public:
    LineNames(TextReader& in, std::size_t lineLimit);

    // Every line of the file, with a name or without.
    std::size_t lineCount() const { return lines_; }
    // Line `line`'s name, "" for a line without one.
    std::string_view name(std::size_t line) const;
    // The list's length: each line in file order up to the last one that
    // has a name (the lines after it name nothing).
    std::size_t shownCount() const { return named_.empty() ? 0 : named_.back().first + 1; }

private:
    std::vector<std::pair<std::size_t, std::string>> named_;  // line, name
    std::size_t lines_ = 0;
};

// A word as "%d" reads it, when nothing of the word is left over.
std::optional<std::int64_t> wholeInteger(std::string_view word);
// A word as "%lf" reads it, when nothing is left over and the number is finite.
std::optional<double> wholeReal(std::string_view word);

}  // namespace tavu
