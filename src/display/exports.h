#pragma once

#include "platform/replacement_file.h"
#include "platform/ui.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tavu {

struct Session;
struct RecordLocation;
class BinaryReader;

// A table row, its closing "#", line feed and terminator included, fits in
// this many characters; a longer row is cut to fit and keeps its closing
// "#" and line feed.
inline constexpr std::size_t tableRowLimit = 163840;
// An exported text line holds at most this many characters.
inline constexpr std::size_t exportLineLimit = 89;

enum class ExportFile { Listing, Table };

// What "Salva" writes: the text listing, the table, the coordinates listing,
// or CSV (always UTF-8).
enum class ExportForm { Text, Table, Coordinates, Csv };

// The titles of the save dialogs: the menu entries that open them.
inline constexpr const char* textListingTitle = "Salva Dados - Arquivo";
inline constexpr const char* tableTitle = "Salva Dados - Tabela";
inline constexpr const char* coordinatesTitle = "Salva Coordenadas";
// The filter that the "Dados" dialogs offer beside their own.
inline constexpr const char* csvFilter = "Arquivo CSV (*.csv)";

// The save dialog of an export, titled with the menu entry that asked for
// it: "*.txt" for the text and coordinates listings, "*.tab" for the table,
// and "*.csv" after it when `withCsv`. The chosen file and text encoding, or
// nothing when cancelled.
std::optional<SaveChoice> chooseOutputFile(Ui& ui, WindowHandle owner, ExportFile kind,
                                           std::string_view title, bool withCsv = false);
// The save dialog of the "Salva" command that writes `own`, titled with its
// menu entry, with the filter of `kind` (and CSV after it for the "Dados"
// commands): the file chosen and the form asked for, CSV when its filter was
// chosen. Nothing when cancelled.
struct ExportTarget {
    SaveChoice file;
    ExportForm form = ExportForm::Text;
};
std::optional<ExportTarget> chooseExportTarget(Ui& ui, WindowHandle owner, ExportForm own,
                                               ExportFile kind);

// An export's output, written under a temporary name beside the chosen file
// and renamed to it by `commit`, and the encoding its text is written in.
struct OutputFile {
    ReplacementFile file;
    TextEncoding encoding = TextEncoding::Windows1252;
    explicit operator bool() const { return static_cast<bool>(file); }
    // Renames the output to the chosen file when everything was written.
    bool commit(bool written) { return written ? file.commit() : false; }
};
// CSV is written in UTF-8 whatever the choice says.
OutputFile createOutput(const SaveChoice& choice, ExportForm form);
// Writes medium text (Windows-1252) in the file's encoding.
bool writeText(const OutputFile& out, std::string_view text);

// The lines of a record's geometry in the coordinates listings: per element
// "Elemento = %d  Tipo = %c  Npontos = %ld", then "%lf %lf" per vertex; none
// when the record has no geometry.
std::string elementListing(BinaryReader& cor, const RecordLocation& location);

// Every document of search `searchNumber`, in result order, from the files
// of the search's base, in `form`, into `target`; warnings are owned by the
// main window. True when the file was written; a file that could not be
// written completely is left as it was.
//
// The text listing: per document its field lines (name and value as
// stored), its text lines at their columns and a line of 79 blanks, all
// ending in a line feed. The table: a header of '#'-enclosed field names and
// paragraph names separated by ';', then one row per document with its field
// values and one cell per paragraph from the heading lines of its text;
// "#0#" alone for a search without documents. The coordinates: the
// "Doclorno" listing of every document's geometry from .pnt and .cor.
bool writeDocumentExport(Session& session, std::int32_t searchNumber, ExportForm form,
                         const SaveChoice& target);

// The "Salva" commands of the document window: the file chosen (dialogs owned
// by `owner`), then the export. True when the file was written.
bool exportText(Session& session, std::int32_t searchNumber, WindowHandle owner);
bool exportTable(Session& session, std::int32_t searchNumber, WindowHandle owner);
bool exportCoordinates(Session& session, std::int32_t searchNumber, WindowHandle owner);

}  // namespace tavu
