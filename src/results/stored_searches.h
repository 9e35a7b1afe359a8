#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavu {

struct Session;

// What kind of search made a stored result.
enum class StoredKind { Paragraph, Fields, Spatial, Table };

// The word the list of searches shows for a kind: "Paragrafo", "Formatado",
// "Espacial", "Tabela", as the menu names the searches.
std::string_view storedKindName(StoredKind kind);

// The kind of a search from its result's kind letter and its command line:
// a spatial search stores its rectangle as its line, a field search's line
// holds comparisons, a table search's result is of kind 'R'.
StoredKind storedKindOf(char resultKind, std::string_view commandLine);

// One search of the run as the history and the result file hold it.
struct StoredSearch {
    std::int32_t number = 0;
    StoredKind kind = StoredKind::Paragraph;
    std::string place;  // the base's code, or the table's name
    std::string directory;
    std::string label;  // the command line
    std::optional<std::int32_t> count;  // nothing when the result file lacks it
};

// Every search of the run, in the order they were confirmed, whatever
// base or table they searched.
std::vector<StoredSearch> storedSearches(const Session& session);

}  // namespace tavu
