#include "session/table_catalogue.h"

#include "platform/text_reader.h"
#include "session/base_entry.h"
#include "session/session.h"

namespace tavu {

namespace {

// Room in the entry's fields, terminator excluded.
constexpr std::size_t wordLimit = 29;
constexpr std::size_t pathLimit = 49;
constexpr std::size_t descriptionLimit = 49;

std::optional<TextReader> openCatalogue(const DriveMap& drives, char drive)
{
    return TextReader::open(drives, catalogueDirectory(drive) + "tabelas.inf");
}

std::string cut(std::string text, std::size_t limit)
{
    if (text.size() > limit)
        text.resize(limit);
    return text;
}

// What follows the fourth word and the blanks after it; "" on a shorter line.
std::string descriptionOf(const std::string& line)
{
    std::size_t p = 0;
    auto skipBlanks = [&] {
        while (p < line.size() && isBlank(line[p]))
            ++p;
    };
    for (int word = 0; word < 4; ++word) {
        skipBlanks();
        while (p < line.size() && !isBlank(line[p]))
            ++p;
    }
    skipBlanks();
    return cut(line.substr(p), descriptionLimit);
}

std::optional<TableEntry> parseLine(const std::string& line, char drive)
{
    TextReader words(line);
    TableEntry entry;
    if (!words.scanWord(entry.database) || !words.scanWord(entry.table) ||
        !words.scanWord(entry.key) || !words.scanWord(entry.path))
        return std::nullopt;
    entry.database = cut(std::move(entry.database), wordLimit);
    entry.table = cut(std::move(entry.table), wordLimit);
    entry.key = cut(std::move(entry.key), wordLimit);
    entry.path = cut(std::move(entry.path), pathLimit);
    // A catalogue written for one drive letter works from any drive.
    entry.path[0] = drive;
    entry.description = descriptionOf(line);
    return entry;
}

enum class LineRead { NoCatalogue, Unreadable, Read };

LineRead readLineAt(const DriveMap& drives, int position, char drive, TableEntry& out)
{
    auto catalogue = openCatalogue(drives, drive);
    if (!catalogue)
        return LineRead::NoCatalogue;
    const auto line = lineAt(*catalogue, position, tablesLineLimit);
    if (!line)
        return LineRead::Unreadable;
    auto entry = parseLine(*line, drive);
    if (!entry)
        return LineRead::Unreadable;
    out = std::move(*entry);
    return LineRead::Read;
}

}  // namespace

bool listTables(std::vector<std::string>& list, const DriveMap& drives, char drive)
{
    auto catalogue = openCatalogue(drives, drive);
    if (!catalogue)
        return false;
    std::string line;
    while (catalogue->readLine(line, tablesLineLimit))
        list.push_back(descriptionOf(line));
    return true;
}

std::optional<TableEntry> readTableLine(const DriveMap& drives, int position, char drive)
{
    TableEntry entry;
    if (readLineAt(drives, position, drive, entry) != LineRead::Read)
        return std::nullopt;
    return entry;
}

bool loadTableEntry(Session& session, int position, char drive, WindowHandle owner)
{
    TableEntry entry;
    switch (readLineAt(session.drives, position, drive, entry)) {
    case LineRead::NoCatalogue:
        // Gone since it was listed, as with the base catalogue: no table, no message.
        session.app.currentTable.reset();
        return false;
    case LineRead::Unreadable:
        session.ui.warn(owner, "Linha do catalogo de tabelas incompleta !", "Escolha de Tabela");
        return false;
    case LineRead::Read:
        break;
    }
    session.app.currentTable = std::move(entry);
    return true;
}

}  // namespace tavu
