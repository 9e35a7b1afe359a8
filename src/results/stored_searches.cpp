#include "results/stored_searches.h"

#include "results/search_protocol.h"

#include <algorithm>
#include <array>

namespace tavu {

namespace {

// The comparisons of a formatted-field line, each a token of its own.
constexpr std::array<std::string_view, 6> comparisons{"=", "<>", ">", ">=", "<", "<="};

bool holdsComparison(std::string_view line)
{
    for (std::size_t at = 0; at < line.size();) {
        const std::size_t start = line.find_first_not_of(' ', at);
        if (start == std::string_view::npos)
            break;
        const std::size_t end = std::min(line.find(' ', start), line.size());
        if (std::ranges::find(comparisons, line.substr(start, end - start)) != comparisons.end())
            return true;
        at = end;
    }
    return false;
}

// The rectangle label of a spatial search: "W.4_<=_long_<=_E.4_E_S.4_<=_lat_N.4".
bool isRectangleLabel(std::string_view line)
{
    return line.find("_<=_long_<=_") != std::string_view::npos &&
           line.find("_<=_lat_") != std::string_view::npos;
}

}  // namespace

std::string_view storedKindName(StoredKind kind)
{
    switch (kind) {
    case StoredKind::Paragraph:
        return "Paragrafo";
    case StoredKind::Fields:
        return "Formatado";
    case StoredKind::Spatial:
        return "Espacial";
    case StoredKind::Table:
        return "Tabela";
    }
    return "";
}

StoredKind storedKindOf(char resultKind, std::string_view commandLine)
{
    if (isRectangleLabel(commandLine))
        return StoredKind::Spatial;
    if (resultKind == 'R')
        return StoredKind::Table;
    return holdsComparison(commandLine) ? StoredKind::Fields : StoredKind::Paragraph;
}

std::vector<StoredSearch> storedSearches(const Session& session)
{
    std::vector<StoredSearch> searches;
    // One walk of the result file for the whole list, not one per line.
    const std::vector<SearchResult> results = readResults(session);
    for (const HistoryLine& line : readHistoryLines(session)) {
        StoredSearch search;
        search.number = line.number;
        search.directory = line.directory;
        search.label = std::string(line.commandLine());
        const auto found = std::ranges::find(results, line.number, &SearchResult::number);
        const SearchResult* result = found == results.end() ? nullptr : &*found;
        const char kind = result ? result->kind : 'T';
        search.kind = storedKindOf(kind, search.label);
        if (result)
            search.count = static_cast<std::int32_t>(result->numbers.size());
        if (kind == 'R' && result)
            search.place = result->text3;
        else
            search.place = codeOfDirectory(line.directory);
        searches.push_back(std::move(search));
    }
    return searches;
}

}  // namespace tavu
