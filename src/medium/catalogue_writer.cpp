#include "medium/catalogue_writer.h"

#include "medium/text_fields.h"
#include "platform/text_reader.h"

namespace fs = std::filesystem;

namespace tavu::medium {

namespace {

constexpr std::size_t descriptionColumns = 29;
constexpr std::size_t codeLength = 4;
constexpr std::size_t tableWordLimit = 29;
constexpr std::size_t tablePathLimit = 49;
constexpr std::size_t tableDescriptionLimit = 49;

bool writeCatalogue(const fs::path& root, const char* name, const std::vector<std::string>& lines)
{
    return writeLines(lornoDirectory(root) / name, lines);
}

}  // namespace

fs::path lornoDirectory(const fs::path& root) { return root / "tavu" / "lorno"; }

std::optional<std::string> baseCatalogueLine(const BaseListing& base)
{
    if (!isWord(base.code, codeLength) || base.code.size() != codeLength ||
        hasLineBreak(base.description))
        return std::nullopt;
    std::string line = base.description.substr(0, descriptionColumns);
    line.resize(descriptionColumns, ' ');
    return line + " " + base.code;
}

bool writeBaseCatalogue(const fs::path& root, const std::vector<BaseListing>& bases)
{
    std::vector<std::string> lines;
    for (const auto& base : bases) {
        auto line = baseCatalogueLine(base);
        if (!line)
            return false;
        lines.push_back(std::move(*line));
    }
    return writeCatalogue(root, "bases.inf", lines);
}

std::optional<std::string> tableCatalogueLine(const TableListing& table)
{
    // The reader skips the blanks before the description, so it cannot start with one.
    const auto& description = table.description;
    if (!isWord(table.database, tableWordLimit) || !isWord(table.table, tableWordLimit) ||
        !isWord(table.key, tableWordLimit) || !isWord(table.path, tablePathLimit) ||
        description.size() > tableDescriptionLimit || hasLineBreak(description) ||
        (!description.empty() && isBlank(description.front())))
        return std::nullopt;
    std::string line = table.database + " " + table.table + " " + table.key + " " + table.path;
    if (!description.empty())
        line += " " + description;
    return line;
}

bool writeTableCatalogue(const fs::path& root, const std::vector<TableListing>& tables)
{
    std::vector<std::string> lines;
    for (const auto& table : tables) {
        auto line = tableCatalogueLine(table);
        if (!line)
            return false;
        lines.push_back(std::move(*line));
    }
    return writeCatalogue(root, "tabelas.inf", lines);
}

}  // namespace tavu::medium
