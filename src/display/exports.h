#pragma once

#include "platform/atomic_output.h"
#include "platform/ui.h"

#include <cstdint>
#include <cstdio>
#include <memory>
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

// The titles of the save dialogs: the menu entries that open them.
inline constexpr const char* textListingTitle = "Salva Dados - Arquivo";
inline constexpr const char* tableTitle = "Salva Dados - Tabela";
inline constexpr const char* coordinatesTitle = "Salva Coordenadas";

// The save dialog of an export, titled with the menu entry that asked for
// it: "*.txt" for the text and coordinates listings, "*.tab" for the table.
// The chosen file and text encoding, or nothing when cancelled.
std::optional<SaveChoice> chooseOutputFile(Ui& ui, WindowHandle owner, ExportFile kind,
                                           std::string_view title);

// An export's output file, there whole or not at all (an AtomicOutput), and
// the encoding its text is written in.
struct OutputFile {
    AtomicOutput file;
    TextEncoding encoding = TextEncoding::Windows1252;
    explicit operator bool() const { return file.isOpen(); }
};
OutputFile createOutput(const SaveChoice& choice);
// Writes medium text (Windows-1252) in the file's encoding.
bool writeText(const OutputFile& out, std::string_view text);
// The file under its chosen name when all of it was written, else gone.
bool finishOutput(OutputFile& out, bool written);

// The lines of a record's geometry in the coordinates listings: per element
// "Elemento = %d  Tipo = %c  Npontos = %ld", then "%lf %lf" per vertex; none
// when the record has no geometry.
std::string elementListing(BinaryReader& cor, const RecordLocation& location);

// Every document of search `searchNumber`, in result order, from the files
// of the search's base, into a file the user chooses (dialogs owned by
// `owner`). True when the file was written.
//
// The text listing: per document its field lines (name and value as
// stored), its text lines at their columns and a line of 79 blanks, all
// ending in a line feed.
bool exportText(Session& session, std::int32_t searchNumber, WindowHandle owner);
// The table: a header of '#'-enclosed field names and paragraph names
// separated by ';', then one row per document with its field values and one
// cell per paragraph from the heading lines of its text; "#0#" alone for a
// search without documents.
bool exportTable(Session& session, std::int32_t searchNumber, WindowHandle owner);
// The "Doclorno" listing of every document's geometry from .pnt and .cor.
bool exportCoordinates(Session& session, std::int32_t searchNumber, WindowHandle owner);

}  // namespace tavu
