#include "platform/text_reader.h"
#include "results/search_protocol.h"
#include "session/session.h"

#include <charconv>
#include <system_error>

namespace tavu {

namespace {

constexpr std::size_t codeLength = 4;

// The directory of a text-base search ends with the base's code.
std::string codeOf(const std::string& directory)
{
    return directory.size() > codeLength ? directory.substr(directory.size() - codeLength)
                                         : directory;
}

std::optional<std::string> currentCode(const Session& session)
{
    if (!session.app.currentBase)
        return std::nullopt;
    return session.app.currentBase->code.substr(0, codeLength);
}

}  // namespace

Written appendHistory(const Session& session, std::int32_t number, std::string_view directory,
                      std::string_view commandLine)
{
    std::string line = std::to_string(number) + ' ' + std::string(directory) + ' ' +
                       std::to_string(commandLine.size()) + ' ' + std::string(commandLine) + '\n';
    return writeWorkFile(session.workFile(workfile::history), line, WorkFileWriter::Mode::Append);
}

void dropLastHistoryLine(const Session& session, std::int32_t number)
{
    const auto path = session.workFile(workfile::history);
    auto reader = TextReader::open(path);
    if (!reader)
        return;
    const std::string text = std::move(*reader).takeRest();
    if (!text.ends_with('\n'))
        return;
    const std::size_t before = text.rfind('\n', text.size() - 2);
    const std::size_t start = before == std::string::npos ? 0 : before + 1;
    std::int32_t first = 0;
    const auto [end, ec] = std::from_chars(text.data() + start, text.data() + text.size(), first);
    if (ec == std::errc{} && *end == ' ' && first == number) {
        std::error_code ignored;
        std::filesystem::resize_file(path, start, ignored);
    }
}

std::vector<std::string> loadHistory(Session& session, WindowHandle owner)
{
    SearchHistory& history = session.history;
    history.entries.clear();
    history.listed = 0;
    std::vector<std::string> list;

    auto reader = TextReader::open(session.workFile(workfile::history));
    if (!reader)
        return list;
    const auto current = currentCode(session);
    std::int64_t number = 0;
    std::int64_t length = 0;
    std::string directory;
    std::string rest;
    while (reader->scanInt(number) && reader->scanWord(directory) && reader->scanInt(length)) {
        std::string code = codeOf(directory);
        if (history.entries.size() >= SearchHistory::capacity) {
            session.ui.warn(owner, "Limite fisico(20) do vetor de memoria alcancado !",
                            "Pesquisa Anterior");
            break;
        }
        history.entries.push_back({code, static_cast<std::int32_t>(number)});
        // The rest keeps the blank after the length, so the list shows it.
        if (!reader->readLine(rest, commandLineLimit))
            rest.clear();
        if (current && code == *current) {
            list.push_back(directory + "  " + rest);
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
