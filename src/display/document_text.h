#pragma once

#include "platform/binary_io.h"
#include "platform/drive_map.h"
#include "platform/ui.h"
#include "session/base_entry.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavu {

struct Session;

// The viewer's lines hold at most 78 characters before their line end.
inline constexpr std::size_t viewerLineLimit = 78;
// A line starting in this column may name its paragraph; text lines start later.
inline constexpr int headingColumn = 2;
inline constexpr int textColumn = 4;

// One line of a document's text: its 1-based start column and characters.
struct DocumentLine {
    int column = 1;
    std::string text;
};

// The document files of one base (.fmt, .ipg, .pgf), open for one operation.
class DocumentFiles {
public:
    DocumentFiles(const DriveMap& drives, const BaseEntry& base);

    // The .fmt record of `document` (from 1) with zero bytes as blanks; what
    // cannot be read stays blank.
    std::string record(std::int32_t document);
    // The text lines of `document`, as many as can be read.
    std::vector<DocumentLine> lines(std::int32_t document);

private:
    std::int32_t recordLength_;
    BinaryReader fmt_;
    BinaryReader ipg_;
    BinaryReader pgf_;
};

// Field `i`'s name as the viewer and the exports show it: the ten columns
// of its descriptor line.
const std::string& fieldLabel(const BaseEntry& base, std::size_t i);
// A field's characters from its first to its last column of a record.
std::string_view fieldValue(const FormattedField& field, std::string_view record);
// Field `i` of `base` as the viewer and the exports start it: its 10-column
// name and its characters from its first to its last column.
std::string fieldLine(const BaseEntry& base, std::size_t i, std::string_view record);
// A text line placed at its column: column − 1 blanks, then its characters.
std::string placedLine(const DocumentLine& line);

// Which paragraph a heading line (a text line at the heading column) names:
// the whole line, or else its first word, compared with each paragraph's
// name in order.
struct Heading {
    std::size_t paragraph = 0;  // from 1
    std::string_view rest;      // what follows a matched first word
};
std::optional<Heading> matchHeading(const std::vector<std::string>& names, std::string_view line);

// A document as the document window shows it, line by line: one line per
// formatted field without its trailing blanks, then the text lines at their
// columns, every line cut to 78 characters.
struct ShownDocument {
    std::vector<std::string> lines;
    std::size_t fieldLines = 0;
    std::vector<DocumentLine> text;  // the text lines as stored, for their columns
};
ShownDocument showDocumentLines(DocumentFiles& files, const BaseEntry& base,
                                std::int32_t document);
// The lines, each followed by `lineEnd`.
std::string joinLines(const std::vector<std::string>& lines, std::string_view lineEnd);

// The text the document window shows for `document` of base `code` on
// `drive`, lines ending in CR LF, so the text stays within (lines + fields)
// × 80. Empty when the base's descriptor cannot be read.
std::string assembleDocument(const DriveMap& drives, char drive, const std::string& code,
                             std::int32_t document);

// "Pesquisa: %d     Base: %s      Doc.: %d de %d "
std::string documentWindowTitle(std::int32_t searchNumber, std::string_view code,
                                std::int32_t position, std::int32_t count);

// The check every command of a document window makes first: while the
// search's base is not on the medium, ask for it (OK checks again). False
// when the user gave up.
bool confirmSearchMedium(Session& session, std::int32_t searchNumber, WindowHandle owner);

}  // namespace tavu
