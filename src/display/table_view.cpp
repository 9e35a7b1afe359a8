#include "display/table_view.h"

#include "carto/coordinate_files.h"
#include "display/csv_rows.h"
#include "display/exports.h"
#include "display/table_rows.h"
#include "platform/binary_io.h"
#include "platform/cp1252.h"
#include "results/search_protocol.h"
#include "session/session.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <numeric>
#include <system_error>

namespace tavu {

namespace {

constexpr const char* noCoordinates = "A base sendo exibida nao possui arquivo de coordenadas !";

// Whether a name taken from a table value names a file right inside a
// directory: no separator, no drive, not "." or "..", no control character.
bool isPlainFileName(std::string_view name)
{
    return !name.empty() && name != "." && name != ".." &&
           std::none_of(name.begin(), name.end(), [](char c) {
               return c == '\\' || c == '/' || c == ':' || static_cast<unsigned char>(c) < ' ';
           });
}

}  // namespace

std::string tableWindowTitle(const TableView& view)
{
    return "Pesquisa: " + std::to_string(view.searchNumber) + " Tabela: " + view.tableName +
           " No.Linhas: " + std::to_string(view.rowCount);
}

std::string fitText(std::string_view value, int columnWidth, int charWidth, const TextWidth& width)
{
    const int room = columnWidth - cellMargin;
    if (width(value) <= room)
        return std::string(value);
    // Cuts as long as the value itself cannot fit once "..." follows them.
    const int longest = std::min(columnWidth / std::max(charWidth, 1) - 2,
                                 static_cast<int>(value.size()) - 1);
    for (int n = longest; n >= 0; --n) {
        std::string cut = std::string(value.substr(0, static_cast<std::size_t>(n))) + "...";
        if (width(cut) <= room)
            return cut;
    }
    return {};
}

RowRange visibleRows(const TableView& view, int clientHeight)
{
    const int below = clientHeight - view.headerHeight;
    if (below <= 0)
        return {};
    const std::int32_t lineHeight = std::max(view.lineHeight, 1);
    // Row r's line starts (r − vertical position) line heights below the header.
    const std::int32_t lines = (below + lineHeight - 1) / lineHeight;
    return {std::max(view.verticalPosition, 1),
            std::min(view.rowCount, view.verticalPosition + lines - 1)};
}

int rowTop(const TableView& view, std::int32_t row)
{
    return (row - view.verticalPosition) * view.lineHeight + view.headerHeight;
}

std::int32_t rowAt(const TableView& view, int y)
{
    if (y < view.headerHeight)
        return 0;
    const int lineHeight = std::max(view.lineHeight, 1);
    const std::int32_t row =
        y / lineHeight + view.verticalPosition - view.headerHeight / lineHeight;
    return row >= 1 && row <= view.rowCount ? row : 0;
}

int resizeColumn(TableView& view, std::size_t column, int draggedWidth)
{
    if (column >= view.columns.size())
        return draggedWidth;
    const int width = std::clamp(draggedWidth, minimumColumnWidth, 32767);
    view.columns[column].width = static_cast<std::int16_t>(width);
    view.totalWidth = std::accumulate(
        view.columns.begin(), view.columns.end(), std::int32_t{0},
        [](std::int32_t sum, const TableColumn& c) { return sum + c.width; });
    return width;
}

void markColumn(TableView& view, std::size_t column)
{
    if (column < view.columns.size())
        view.markedColumn = view.columns[column].name;
    view.markingColumn = false;
}

bool showRow(TableView& view, std::int32_t row)
{
    if (row < 1 || row > view.rowCount)
        return false;
    view.selectedRow = row;
    view.verticalPosition = row;
    return true;
}

ScrollSetup verticalScroll(const TableView& view, int clientHeight)
{
    return {view.rowCount,
            std::max(0, (clientHeight - view.headerHeight) / std::max(view.lineHeight, 1))};
}

ScrollSetup horizontalScroll(const TableView& view, int clientWidth)
{
    return {view.totalWidth, std::max(0, clientWidth / std::max(view.charWidth, 1))};
}

bool confirmTableMedium(Session& session, std::int32_t searchNumber, WindowHandle owner)
{
    while (!checkSearchMedium(session, searchNumber)) {
        const std::string text = "Banco inexistente nesta MIDIA.\nColoque a Banco : " +
                                 capitalKey(session.mediumRequest.name);
        if (session.ui.message(owner, text, "Tabela", Icon::Exclamation, Buttons::OkCancel) !=
            Answer::Ok)
            return false;
    }
    return true;
}

namespace {

bool writeRowList(const TableView& view, TableRows& rows, const OutputFile& out)
{
    std::string names;
    for (const TableColumn& column : view.columns)
        names += column.name + "\n";
    bool written = writeText(out, names);
    rows.read(1, view.rowCount, [&](std::int32_t, const std::string& line) {
        std::string text = "\n";
        for (const std::string& value : splitRow(line, view.columns.size()))
            text += value + "\n";
        written = writeText(out, text) && written;
    });
    return writeText(out, "\n") && written;
}

bool writeRowCsv(const TableView& view, TableRows& rows, const OutputFile& out)
{
    bool written = writeText(out, tableCsvHeader(view.columns));
    rows.read(1, view.rowCount, [&](std::int32_t, const std::string& line) {
        written = writeText(out, tableCsvRow(line, view.columns.size())) && written;
    });
    return written;
}

bool writeResultFile(const Session& session, const TableView& view, const OutputFile& out)
{
    std::ifstream in(session.workFile(tableResultFileName(view.searchNumber)), std::ios::binary);
    if (!in)
        return false;
    const std::string contents((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    return writeText(out, contents);
}

bool writeCoordinates(Session& session, const TableView& view, const SaveChoice& target,
                      WindowHandle owner)
{
    auto file = [&](const char* extension) {
        return BinaryReader(
            session.drives.openFile(tableFile(view.directory, view.tableName, extension)));
    };
    std::optional<SearchResult> result;
    BinaryReader pnt;
    {
        BusyCursor busy(session.ui);
        result = readResult(session, view.searchNumber);
        if (!result)
            return false;
        pnt = file(".pnt");
    }
    if (!pnt.isOpen()) {
        session.ui.message(owner, noCoordinates, "Area de Estudo", Icon::Stop, Buttons::Ok);
        return false;
    }
    BusyCursor busy(session.ui);
    OutputFile out = createOutput(target, ExportForm::Coordinates);
    if (!out)
        return false;
    BinaryReader cor = file(".cor");
    BinaryReader pky = file(".pky");
    BinaryReader key = file(".key");
    bool written = true;
    for (std::int32_t record : result->numbers) {
        const RecordLocation location = locateRecord(pnt, record).value_or(RecordLocation{});
        const std::string text = "\nChave : " + keyOfRecord(pky, key, record).value_or("") +
                                 "\nNumero de Elementos Graficos = " +
                                 std::to_string(location.elements) + "\n" +
                                 elementListing(cor, location);
        written = writeText(out, text) && written;
    }
    return out.commit(written);
}

bool chooseAndSave(Session& session, const TableView& view, TableRows& rows, WindowHandle owner,
                   ExportForm own)
{
    auto target = chooseExportTarget(session.ui, owner, own, ExportFile::Listing);
    return target && writeTableExport(session, view, rows, target->form, target->file, owner);
}

}  // namespace

bool writeTableExport(Session& session, const TableView& view, TableRows& rows, ExportForm form,
                      const SaveChoice& target, WindowHandle owner)
{
    if (form == ExportForm::Coordinates)
        return writeCoordinates(session, view, target, owner);
    OutputFile out = createOutput(target, form);
    if (!out)
        return false;
    const bool written = form == ExportForm::Text    ? writeRowList(view, rows, out)
                         : form == ExportForm::Table ? writeResultFile(session, view, out)
                                                     : writeRowCsv(view, rows, out);
    return out.commit(written);
}

bool saveRows(Session& session, const TableView& view, TableRows& rows, WindowHandle owner)
{
    return chooseAndSave(session, view, rows, owner, ExportForm::Text);
}

bool saveTableFile(Session& session, const TableView& view, TableRows& rows, WindowHandle owner)
{
    return chooseAndSave(session, view, rows, owner, ExportForm::Table);
}

bool saveTableCoordinates(Session& session, const TableView& view, TableRows& rows,
                          WindowHandle owner)
{
    return chooseAndSave(session, view, rows, owner, ExportForm::Coordinates);
}

std::string tableImagePath(std::string_view directory, std::string_view name)
{
    const std::size_t slash = directory.rfind('\\');
    const std::string_view kept =
        slash == std::string_view::npos ? std::string_view{} : directory.substr(0, slash + 1);
    return std::string(kept) + "imagem\\" + std::string(name);
}

std::optional<std::filesystem::path> markedImageFile(Session& session, const TableView& view,
                                                     TableRows& rows, WindowHandle owner)
{
    auto marked =
        std::find_if(view.columns.begin(), view.columns.end(),
                     [&view](const TableColumn& c) { return c.name == view.markedColumn; });
    if (view.markedColumn.empty() || marked == view.columns.end()) {
        session.ui.warn(owner, " Escolha primeiro uma coluna! ", "TAVU Imagem");
        return std::nullopt;
    }
    const auto values = splitRow(rows.row(view.selectedRow), view.columns.size());
    std::string name = values[static_cast<std::size_t>(marked - view.columns.begin())];
    // Trailing blanks of a fixed-width column are no part of a file name.
    name.erase(name.find_last_not_of(' ') + 1);
    // The name comes from the table: it must stay inside the image directory.
    const std::string path = tableImagePath(view.directory, name);
    auto directory = session.drives.resolve(path.substr(0, path.size() - name.size()));
    if (!isPlainFileName(name) || !directory) {
        session.ui.message(session.app.mainWindow, "Nao existe imagem para esta ocorrencia !",
                           "Imagem", Icon::Stop, Buttons::Ok);
        return std::nullopt;
    }
    // A name without its extension is completed by the image window.
    return session.drives.resolve(path).value_or(*directory / cp1252ToUtf8(name));
}

}  // namespace tavu
