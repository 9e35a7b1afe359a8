#pragma once

#include "platform/ui.h"
#include "platform/work_file_writer.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tavu {

struct AppState;
struct Session;

namespace workfile {
inline constexpr const char* results = "restot.tmp";
inline constexpr const char* partials = "respar.tmp";
inline constexpr const char* commandLine = "pesq.atu";
inline constexpr const char* history = "pesq.arq";
inline constexpr const char* gridWork = "gridgeo.wrk";
}  // namespace workfile

inline constexpr std::size_t commandLineLimit = 1000;
inline constexpr std::size_t resultHeaderSize = 119;

// A text-base search's base as its directory names it: X:\tavu\lorno\CODE.
char driveOfDirectory(std::string_view directory);
std::string codeOfDirectory(std::string_view directory);

// One stored search as read back from the result file.
struct SearchResult {
    std::int32_t number = 0;
    char kind = 'T';  // 'T' text base, 'R' table
    std::string text1, text2, text3;
    std::vector<std::int32_t> numbers;
};

struct PartialItem {
    std::int32_t count = 0;
    std::string label;
};

std::int32_t beginSearch(AppState& app);
void cancelSearch(AppState& app);

// What a search dialog does when it opens: it starts without a command line
// and without partial counts.
void clearSearchFiles(const Session& session);

Written writeCommandLine(const Session& session, std::string_view text);
// The command line of the search being run, as the evaluators read it.
std::optional<std::string> readCommandLine(const Session& session);

Written appendPartial(const Session& session, std::int32_t count, std::string_view label);

// respar.tmp opened once for the items of one evaluation; written through
// when it closes, which must come before the summary reads the file.
class PartialsWriter {
public:
    explicit PartialsWriter(const Session& session);

    bool append(std::int32_t count, std::string_view label);
    Written close() { return file_.close(); }

private:
    WorkFileWriter file_;
};
std::vector<PartialItem> readPartials(const Session& session);

Written appendResult(const Session& session, std::int32_t number, char kind,
                     std::string_view text1, std::string_view text2, std::string_view text3,
                     std::span<const std::int32_t> numbers);
// The stored record of search `number`, count 0 included; nothing when it is
// absent. Never warns: an evaluator takes an absent search as an empty list.
std::optional<SearchResult> readResult(const Session& session, std::int32_t number);
// Every record, in file order, up to the first that does not fit the file.
std::vector<SearchResult> readResults(const Session& session);
// Warns (owned by the main window, caption "Exibe Pesquisa") when the number
// is absent or the search found nothing.
std::optional<SearchResult> findResult(Session& session, std::int32_t number);
bool checkSearchMedium(Session& session, std::int32_t number);

Written appendHistory(const Session& session, std::int32_t number, std::string_view directory,
                      std::string_view commandLine);

// Search `number`'s record cut off restot.tmp when it is the last one.
void dropLastResult(const Session& session, std::int32_t number);
// Search `number`'s line cut off pesq.arq when it is the last one.
void dropLastHistoryLine(const Session& session, std::int32_t number);

// A work file that could not be written, told owned by the main window.
void tellWriteFailure(const Session& session, const WriteFailure& failure);
// What a search that failed to store its result leaves undone: its record
// and its history line, when they were written last, are cut off again, the
// files of the running search are removed and its number is given back, so
// that nothing of it is taken as a result later.
void abandonSearch(Session& session, std::int32_t number);
// One line of pesq.arq: a confirmed search, its directory and what follows
// the command line's length (the blank after it, then the line).
struct HistoryLine {
    std::int32_t number = 0;
    std::string directory;
    std::string rest;
    std::string_view commandLine() const
    {
        return std::string_view(rest).substr(rest.starts_with(' ') ? 1 : 0);
    }
};
// Every line of the history, in the order the searches were confirmed.
std::vector<HistoryLine> readHistoryLines(const Session& session);
// The current base's earlier searches as their list shows them; rebuilds the
// history array. Warnings are owned by `owner`.
std::vector<std::string> loadHistory(Session& session, WindowHandle owner);
std::int32_t historySearchNumber(const Session& session, int k);

// "T<n>.tmp"
std::string tableResultFileName(std::int32_t searchNumber);

// One row of "Resultado da Pesquisa": "%10d", three blanks, the label.
std::string summaryRow(const PartialItem& item);
// "%10d"
std::string formatCount(std::int32_t count);

}  // namespace tavu
