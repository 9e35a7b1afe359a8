#pragma once

#include "display/exports.h"
#include "platform/ui.h"
#include "session/result_window_slot.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavu {

struct Session;
class TableRows;

inline constexpr std::size_t tableColumnNameLimit = 49;
inline constexpr std::size_t tableHeadingLineLimit = 5000;
// A dragged column keeps at least this width.
inline constexpr int minimumColumnWidth = 10;
// A value is drawn this far into its column.
inline constexpr int cellMargin = 8;

struct TableColumns {
    std::vector<TableColumn> columns;
    std::int32_t totalWidth = 0;
};

// "Pesquisa: %d Tabela: %s No.Linhas: %d"
std::string tableWindowTitle(const TableView& view);

// The width of a text in pixels, as the window's font draws it.
using TextWidth = std::function<int(std::string_view)>;
// What a column shows of `value`: the value when it fits in the column less
// its margin; else the longest cut, from (column width / average character
// width) − 2 characters down, that fits with "..." appended; else nothing.
std::string fitText(std::string_view value, int columnWidth, int charWidth,
                    const TextWidth& width);

// The rows that show in a client area of this height, below the header.
struct RowRange {
    std::int32_t first = 1;
    std::int32_t last = 0;  // below first: none
};
RowRange visibleRows(const TableView& view, int clientHeight);
// The top of row r's line.
int rowTop(const TableView& view, std::int32_t row);
// The row a click at height y falls on; 0 for none (the header, or past the rows).
std::int32_t rowAt(const TableView& view, int y);

// The end of a column-width drag: the column takes the dragged width, at
// least 10 pixels, and the total width follows. The width taken.
int resizeColumn(TableView& view, std::size_t column, int draggedWidth);
// A header click in column-marking mode: the column is marked, the mode left.
void markColumn(TableView& view, std::size_t column);
// The request to show a row: it becomes the selected row and the first one
// shown. False for a row outside the result.
bool showRow(TableView& view, std::int32_t row);

// A scroll bar's range, from 0, and its page; arrows move by one.
struct ScrollSetup {
    int maximum = 0;
    int pageStep = 0;
};
// Rows: 0 to the row count, a page of the rows that fit below the header.
ScrollSetup verticalScroll(const TableView& view, int clientHeight);
// Pixels: 0 to the total width, a page of (client width / average character width).
ScrollSetup horizontalScroll(const TableView& view, int clientWidth);

// The check a click makes first: while the search's database file is not on
// the medium, ask for it (OK checks again). False when the user gave up.
bool confirmTableMedium(Session& session, std::int32_t searchNumber, WindowHandle owner);

// The rows of the window's search in `form` into `target` (a missing .pnt
// told in a box owned by `owner`); a file that could not be written
// completely is left as it was. True when the file was written.
//
// The text: the column names, one a line, then per row an empty line and
// its values, one a line, and a last empty line. The table: the search's
// table result file as it is (in UTF-8 when chosen so). The coordinates: per
// record of the search its key, its element count and the elements with
// their vertices, from the table's .pnt and .cor.
bool writeTableExport(Session& session, const TableView& view, TableRows& rows, ExportForm form,
                      const SaveChoice& target, WindowHandle owner);

// "Salva" > "Dados" > "Arquivo", "Salva" > "Dados" > "Tabela" and "Salva" >
// "Coordenadas": the file chosen, then the export.
bool saveRows(Session& session, const TableView& view, TableRows& rows, WindowHandle owner);
bool saveTableFile(Session& session, const TableView& view, TableRows& rows, WindowHandle owner);
bool saveTableCoordinates(Session& session, const TableView& view, TableRows& rows,
                          WindowHandle owner);

// The directory cut after its last backslash, then "imagem\" and the name.
std::string tableImagePath(std::string_view directory, std::string_view name);
// "Imagem" > "Mostrar Imagem" up to the picture: the file named in the marked
// column of the selected row, as a native path that the image window
// completes with an extension when it has none. Nothing, after telling the
// user, when no column is marked or the name cannot be a file of the
// table's image directory.
std::optional<std::filesystem::path> markedImageFile(Session& session, const TableView& view,
                                                     TableRows& rows, WindowHandle owner);

}  // namespace tavu
