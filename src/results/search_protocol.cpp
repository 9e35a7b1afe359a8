#include "results/search_protocol.h"

#include "platform/text_reader.h"
#include "session/session.h"

#include <cstdio>
#include <limits>
#include <system_error>

namespace tavu {

namespace {

std::int32_t toInt32(std::int64_t v)
{
    constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(v < lo ? lo : v > hi ? hi : v);
}

}  // namespace

std::int32_t beginSearch(AppState& app)
{
    return ++app.searchCount;
}

void cancelSearch(AppState& app)
{
    if (app.searchCount > 0)
        --app.searchCount;
}

void clearSearchFiles(const Session& session)
{
    session.removeWorkFile(workfile::commandLine);
    session.removeWorkFile(workfile::partials);
}

Written writeCommandLine(const Session& session, std::string_view text)
{
    std::string contents = std::to_string(text.size()) + ' ' + std::string(text);
    return writeWorkFile(session.workFile(workfile::commandLine), contents,
                         WorkFileWriter::Mode::Replace);
}

std::optional<std::string> readCommandLine(const Session& session)
{
    auto reader = TextReader::open(session.workFile(workfile::commandLine));
    std::int64_t length = 0;
    if (!reader || !reader->scanInt(length))
        return std::nullopt;
    // The length is only what the dialog wrote; the line itself is the command.
    reader->skipSpace();
    std::string line;
    if (!reader->readLine(line, commandLineLimit))
        line.clear();
    return line;
}

Written appendPartial(const Session& session, std::int32_t count, std::string_view label)
{
    PartialsWriter partials(session);
    partials.append(count, label);
    return partials.close();
}

PartialsWriter::PartialsWriter(const Session& session)
    : file_(session.workFile(workfile::partials), WorkFileWriter::Mode::Append)
{
}

bool PartialsWriter::append(std::int32_t count, std::string_view label)
{
    // Readers take the label as one word, so it must not contain white space.
    std::string word(label);
    for (char& c : word)
        if (isBlank(c))
            c = '_';
    const std::string item = formatCount(count) + ' ' + word;
    return file_.write(item);
}

std::vector<PartialItem> readPartials(const Session& session)
{
    std::vector<PartialItem> items;
    auto reader = TextReader::open(session.workFile(workfile::partials));
    if (!reader)
        return items;
    std::int64_t count = 0;
    std::string label;
    while (reader->scanInt(count) && reader->scanWord(label))
        items.push_back({toInt32(count), label});
    return items;
}

void tellWriteFailure(const Session& session, const WriteFailure& failure)
{
    tellWriteFailure(session.ui, session.app.mainWindow, failure);
}

void abandonSearch(Session& session, std::int32_t number)
{
    dropLastResult(session, number);
    dropLastHistoryLine(session, number);
    clearSearchFiles(session);
    if (session.app.searchCount == number)
        cancelSearch(session.app);
}

std::string tableResultFileName(std::int32_t searchNumber)
{
    return "T" + std::to_string(searchNumber) + ".tmp";
}

std::string formatCount(std::int32_t count)
{
    char text[16];
    std::snprintf(text, sizeof text, "%10d", static_cast<int>(count));
    return text;
}

std::string summaryRow(const PartialItem& item)
{
    return formatCount(item.count) + "   " + item.label;
}

}  // namespace tavu
