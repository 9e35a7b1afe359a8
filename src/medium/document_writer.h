#pragma once

#include "display/document_text.h"
#include "medium/buffered_file.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Writers of a base's document text: the line index (.ipg) and the lines
// themselves (.pgf). Texts are Windows-1252 already.
namespace tavu::medium {

// The viewer gives each line this many characters, the blanks before its column included.
inline constexpr int shownLineLimit = static_cast<int>(viewerLineLimit);
// Line counts are 16-bit signed in the line index.
inline constexpr std::int32_t documentLineLimit = 32767;

struct TextLine {
    int column = textColumn;  // 1-based start column
    std::string text;

    bool operator==(const TextLine&) const = default;
};

// Control characters (tabs, stray CRs, zero bytes) as blanks: the viewer and
// the records show bytes as they are.
std::string printable(std::string_view text);

// One line of text in pieces of at most `width` characters: broken at the
// last blank that fits, the blanks at the break dropped; a run without a
// blank that fits is cut at `width`. Trailing blanks go; an empty line gives
// one empty piece.
std::vector<std::string> wrapLine(std::string_view line, std::size_t width);

// Appends a paragraph: a heading line at column 2 holding `name`, then each
// line of `text` (lines end at LF) wrapped to start at column 4 and fit the
// shown width. Blank lines inside the text are kept, those before and after
// it dropped; a text without a visible character adds nothing.
void appendParagraph(std::string_view name, std::string_view text, std::vector<TextLine>& lines);

// Writes CODE.ipg and CODE.pgf in `baseDirectory`, one document after the
// other: per document its start in .pgf (a byte offset counted from 1) and
// line count, per line its column byte, length byte and characters.
class DocumentWriter {
public:
    DocumentWriter(const std::filesystem::path& baseDirectory, const std::string& code);

    // The next document's lines. False, and nothing written, when there are
    // more than 32767, a line starts outside 1..78 or runs past the shown
    // width, or the document would start beyond what a 32-bit offset reaches.
    bool add(const std::vector<TextLine>& lines, std::string& error);
    // Writes what is still buffered; false when a write failed.
    bool close(std::string& error);

private:
    BufferedFile index_;
    BufferedFile text_;
};

}  // namespace tavu::medium
