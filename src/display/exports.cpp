#include "display/exports.h"

#include "carto/coordinate_files.h"
#include "display/csv_rows.h"
#include "display/document_text.h"
#include "platform/binary_io.h"
#include "platform/cp1252.h"
#include "platform/number_text.h"
#include "results/search_protocol.h"
#include "session/base_catalogue.h"
#include "session/session.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <memory>
#include <optional>

namespace tavu {

namespace {

constexpr std::size_t separatorWidth = 79;
// What a row may hold before its closing "#", line feed and terminator.
constexpr std::size_t rowContentLimit = tableRowLimit - 3;

// The search's base and its descriptor, from the result record.
struct SearchBase {
    SearchResult result;
    BaseEntry base;
};

std::optional<SearchBase> readSearchBase(Session& session, std::int32_t searchNumber)
{
    auto result = readResult(session, searchNumber);
    if (!result)
        return std::nullopt;
    auto base = readBaseDescriptor(session.drives, driveOfDirectory(result->text1),
                                   codeOfDirectory(result->text1));
    if (!base)
        return std::nullopt;
    return SearchBase{std::move(*result), std::move(*base)};
}

std::string tableHeader(const BaseEntry& base)
{
    std::string header;
    auto cell = [&header](std::string_view text) {
        if (!header.empty())
            header += ';';
        header += '#';
        header += text;
        header += '#';
    };
    for (std::size_t i = 0; i < base.fields.size(); ++i)
        cell(fieldLabel(base, i));
    for (const std::string& name : base.paragraphNames)
        cell(name);
    header += '\n';
    return header;
}

// One document's row: its field cells, then one cell per paragraph opened by
// a heading line (with an empty cell for each paragraph skipped since the
// last one), the other lines appended with a blank in front.
std::string tableRow(const BaseEntry& base, std::string_view record,
                     const std::vector<DocumentLine>& lines)
{
    std::string row = "#";
    for (std::size_t i = 0; i < base.fields.size(); ++i) {
        if (i > 0)
            row += ";#";
        row += fieldValue(base.fields[i], record);
        row += '#';
    }
    std::size_t lastParagraph = 0;
    for (std::size_t i = 0; i < lines.size() && row.size() <= rowContentLimit; ++i) {
        const DocumentLine& line = lines[i];
        if (line.column != headingColumn) {
            row += ' ';
            row += line.text;
            continue;
        }
        auto heading = matchHeading(base.paragraphNames, line.text);
        if (!heading)
            continue;
        row += i == 0 ? ";" : "#;";
        for (std::size_t k = lastParagraph + 1; k < heading->paragraph; ++k)
            row += "# #;";
        row += '#';
        row += heading->rest;
        lastParagraph = heading->paragraph;
    }
    if (row.size() > rowContentLimit)
        row.resize(rowContentLimit);
    row += "#\n";
    return row;
}


std::string coordinateListing(std::int32_t document, BinaryReader& pnt, BinaryReader& cor)
{
    const RecordLocation location = locateRecord(pnt, document).value_or(RecordLocation{});
    return "\nDoclorno " + std::to_string(document) + "\n" +
           "Numero de elementos graficos = " + std::to_string(location.elements) + "\n" +
           elementListing(cor, location);
}

}  // namespace

std::optional<SaveChoice> chooseOutputFile(Ui& ui, WindowHandle owner, ExportFile kind,
                                           std::string_view title, bool withCsv)
{
    std::vector<FileFilter> filters{kind == ExportFile::Table
                                        ? FileFilter{"Arquivo Tabela (*.tab)", "*.tab"}
                                        : FileFilter{"Qualquer Arquivo (*.txt) ", "*.txt"}};
    if (withCsv)
        filters.push_back({csvFilter, "*.csv"});
    return ui.chooseSaveFile(owner, title, filters, kind == ExportFile::Table ? "tab" : "txt");
}

std::optional<ExportTarget> chooseExportTarget(Ui& ui, WindowHandle owner, ExportForm own,
                                               ExportFile kind)
{
    const char* title = own == ExportForm::Text    ? textListingTitle
                        : own == ExportForm::Table ? tableTitle
                                                   : coordinatesTitle;
    auto file = chooseOutputFile(ui, owner, kind, title, own != ExportForm::Coordinates);
    if (!file)
        return std::nullopt;
    return ExportTarget{*file, file->filter == 1 ? ExportForm::Csv : own};
}

OutputFile createOutput(const SaveChoice& choice, ExportForm form)
{
    return {ReplacementFile(choice.path),
            form == ExportForm::Csv ? TextEncoding::Utf8 : choice.encoding};
}

bool writeText(const OutputFile& out, std::string_view text)
{
    if (out.encoding == TextEncoding::Utf8) {
        const std::string utf8 = cp1252ToUtf8(text);
        return std::fwrite(utf8.data(), 1, utf8.size(), out.file.get()) == utf8.size();
    }
    return std::fwrite(text.data(), 1, text.size(), out.file.get()) == text.size();
}

std::string elementListing(BinaryReader& cor, const RecordLocation& location)
{
    std::string out;
    if (!seekRecord(cor, location))
        return out;
    for (int k = 1; k <= location.elements; ++k) {
        auto element = readElement(cor);
        if (!element)
            break;
        out += "Elemento = " + std::to_string(k) + "  Tipo = " + element->kind +
               "  Npontos = " + std::to_string(element->count) + "\n";
        for (const GeoPoint& p : element->vertices)
            out += formatLf(p.lon) + " " + formatLf(p.lat) + "\n";
    }
    return out;
}

namespace {

bool writeListing(DocumentFiles& files, const SearchBase& search, const OutputFile& out)
{
    bool written = true;
    for (std::int32_t document : search.result.numbers) {
        const std::string record = files.record(document);
        std::string text;
        for (std::size_t i = 0; i < search.base.fields.size(); ++i)
            text += fieldLine(search.base, i, record) + "\n";
        for (const DocumentLine& line : files.lines(document))
            text += placedLine(line).substr(0, exportLineLimit) + "\n";
        text += std::string(separatorWidth, ' ') + "\n";
        written = writeText(out, text) && written;
    }
    return written;
}

bool writeTable(DocumentFiles& files, const SearchBase& search, const OutputFile& out)
{
    if (search.result.numbers.empty())
        return writeText(out, "#0#");
    bool written = writeText(out, tableHeader(search.base));
    for (std::int32_t document : search.result.numbers)
        written = writeText(out, tableRow(search.base, files.record(document),
                                          files.lines(document))) &&
                  written;
    return written;
}

bool writeCsv(DocumentFiles& files, const SearchBase& search, const OutputFile& out)
{
    bool written = writeText(out, documentCsvHeader(search.base));
    for (std::int32_t document : search.result.numbers)
        written = writeText(out, documentCsvRow(search.base, document, files.record(document),
                                                files.lines(document))) &&
                  written;
    return written;
}

bool writeCoordinates(Session& session, std::int32_t searchNumber, const SaveChoice& target)
{
    std::optional<SearchResult> result;
    std::string pntFile;
    BinaryReader pnt;
    {
        BusyCursor busy(session.ui);
        result = readResult(session, searchNumber);
        if (!result)
            return false;
        pntFile = basePntFile(driveOfDirectory(result->text1), codeOfDirectory(result->text1));
        pnt = BinaryReader(session.drives.openFile(pntFile));
    }
    if (!pnt.isOpen()) {
        session.ui.warn(session.app.mainWindow,
                        "Nao foi encontrado o arquivo de coordenadas.\nVerifique se esta base "
                        "possui coordenadas !",
                        "Salvando as coordenadas");
        return false;
    }
    BusyCursor busy(session.ui);
    OutputFile out = createOutput(target, ExportForm::Coordinates);
    if (!out)
        return false;
    BinaryReader cor(session.drives.openFile(corFileOf(pntFile)));
    bool written = true;
    for (std::int32_t document : result->numbers)
        written = writeText(out, coordinateListing(document, pnt, cor)) && written;
    return out.commit(written);
}

// The file chosen in the dialog of `own`, then the export in the form chosen.
bool chooseAndExport(Session& session, std::int32_t searchNumber, WindowHandle owner,
                     ExportForm own)
{
    auto target = chooseExportTarget(session.ui, owner, own,
                                     own == ExportForm::Table ? ExportFile::Table
                                                              : ExportFile::Listing);
    return target && writeDocumentExport(session, searchNumber, target->form, target->file);
}

}  // namespace

bool writeDocumentExport(Session& session, std::int32_t searchNumber, ExportForm form,
                         const SaveChoice& target)
{
    if (form == ExportForm::Coordinates)
        return writeCoordinates(session, searchNumber, target);
    BusyCursor busy(session.ui);
    auto search = readSearchBase(session, searchNumber);
    if (!search)
        return false;
    OutputFile out = createOutput(target, form);
    if (!out)
        return false;
    DocumentFiles files(session.drives, search->base);
    const bool written = form == ExportForm::Text    ? writeListing(files, *search, out)
                         : form == ExportForm::Table ? writeTable(files, *search, out)
                                                     : writeCsv(files, *search, out);
    return out.commit(written);
}

bool exportText(Session& session, std::int32_t searchNumber, WindowHandle owner)
{
    return chooseAndExport(session, searchNumber, owner, ExportForm::Text);
}

bool exportTable(Session& session, std::int32_t searchNumber, WindowHandle owner)
{
    return chooseAndExport(session, searchNumber, owner, ExportForm::Table);
}

bool exportCoordinates(Session& session, std::int32_t searchNumber, WindowHandle owner)
{
    return chooseAndExport(session, searchNumber, owner, ExportForm::Coordinates);
}

}  // namespace tavu
