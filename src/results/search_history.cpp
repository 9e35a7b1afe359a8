#include "platform/text_reader.h"
#include "results/search_protocol.h"
#include "session/session.h"

#include <fstream>

namespace tavu {

namespace {

constexpr std::size_t codeLength = 4;

std::optional<std::string> currentCode(const Session& session)
{
    if (!session.app.currentBase)
        return std::nullopt;
    return session.app.currentBase->code.substr(0, codeLength);
}

}  // namespace

char driveOfDirectory(std::string_view directory)
{
    return directory.empty() ? ' ' : directory.front();
}

// The directory of a text-base search ends with the base's code.
std::string codeOfDirectory(std::string_view directory)
{
    const std::size_t start = directory.size() > codeLength ? directory.size() - codeLength : 0;
    return std::string(directory.substr(start));
}

bool appendHistory(const Session& session, std::int32_t number, std::string_view directory,
                   std::string_view commandLine)
{
    std::string line = std::to_string(number) + ' ' + std::string(directory) + ' ' +
                       std::to_string(commandLine.size()) + ' ' + std::string(commandLine) + '\n';
    std::ofstream out(session.workFile(workfile::history), std::ios::binary | std::ios::app);
    out.write(line.data(), static_cast<std::streamsize>(line.size()));
    out.close();
    return static_cast<bool>(out);
}

std::vector<HistoryLine> readHistoryLines(const Session& session)
{
    std::vector<HistoryLine> lines;
    auto reader = TextReader::open(session.workFile(workfile::history));
    if (!reader)
        return lines;
    std::int64_t number = 0;
    std::int64_t length = 0;
    HistoryLine line;
    while (reader->scanInt(number) && reader->scanWord(line.directory) && reader->scanInt(length)) {
        line.number = static_cast<std::int32_t>(number);
        // The rest keeps the blank after the length, so the lists show it.
        if (!reader->readLine(line.rest, commandLineLimit))
            line.rest.clear();
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> loadHistory(Session& session, WindowHandle owner)
{
    SearchHistory& history = session.history;
    history.entries.clear();
    history.listed = 0;
    std::vector<std::string> list;

    const auto current = currentCode(session);
    for (const HistoryLine& line : readHistoryLines(session)) {
        std::string code = codeOfDirectory(line.directory);
        if (history.entries.size() >= SearchHistory::capacity) {
            session.ui.warn(owner, "Limite fisico(20) do vetor de memoria alcancado !",
                            "Pesquisa Anterior");
            break;
        }
        history.entries.push_back({code, line.number});
        if (current && code == *current) {
            list.push_back(line.directory + "  " + line.rest);
            ++history.listed;
        }
    }
    return list;
}

std::int32_t historySearchNumber(const Session& session, int k)
{
    const auto current = currentCode(session);
    if (!current || k < 1)
        return 0;
    int seen = 0;
    for (const auto& entry : session.history.entries)
        if (entry.code == *current && ++seen == k)
            return entry.number;
    return 0;
}

}  // namespace tavu
