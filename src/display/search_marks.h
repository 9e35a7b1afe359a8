#pragma once

#include "display/document_text.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tavu {

struct BaseEntry;
struct Session;

// A marked place of a shown document: its line (from 0), its first
// character in that line (from 0) and its length.
struct TextMark {
    std::size_t line = 0;
    std::size_t start = 0;
    std::size_t length = 0;
    bool operator==(const TextMark&) const = default;
};

// A word or prefix a search marks, maybe only in one paragraph.
struct MarkedWord {
    std::string word;  // in the index's form, cut to the index's length
    bool prefix = false;
    // 0: everywhere; else the paragraph (from 1) the operand is limited to;
    // a paragraph the base does not have marks nothing.
    std::size_t paragraph = 0;
    bool unknownParagraph = false;
    bool operator==(const MarkedWord&) const = default;
};

// What a search marks in its documents: the words and prefixes of its
// operands that are not negated, and the fields its conditions compare.
struct SearchMarks {
    std::vector<MarkedWord> words;
    std::vector<std::size_t> fields;  // from 0, in the base's field order
};

// The marks of search `searchNumber` on `base`, from its command line in the
// history: a paragraph line's operands, a field line's fields, and through
// every earlier search taken as an operand (not negated), theirs. A spatial
// or a table search marks nothing.
SearchMarks searchMarks(const Session& session, const BaseEntry& base, std::int32_t searchNumber);

// Where `marks` fall in a shown document: each word of a text line (as the
// index finds words and folds them) that a marked word matches, within its
// paragraph when the operand is limited (a paragraph's lines are those after
// its heading; a document without headings is one paragraph of them all);
// the whole line of each marked field. In reading order.
std::vector<TextMark> markDocument(const BaseEntry& base, const ShownDocument& shown,
                                   const SearchMarks& marks);

// The lines with every mark put between `open` and `close`.
std::vector<std::string> markedLines(const std::vector<std::string>& lines,
                                     const std::vector<TextMark>& marks, std::string_view open,
                                     std::string_view close);

}  // namespace tavu
