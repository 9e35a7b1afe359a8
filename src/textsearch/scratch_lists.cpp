#include "textsearch/scratch_lists.h"

#include "platform/text_reader.h"
#include "results/search_protocol.h"
#include "session/session.h"
#include "textsearch/base_index.h"

#include <charconv>
#include <filesystem>
#include <system_error>

namespace tavu {

namespace {

const BaseEntry& currentBase(const Session& session) { return *session.app.currentBase; }

std::int32_t countOf(const DocList& list) { return static_cast<std::int32_t>(list.size()); }

// The n of "[n]"; 0, which no search has, when there is no number.
std::int32_t searchNumberOf(std::string_view token)
{
    std::int32_t n = 0;
    if (token.size() > 1)
        std::from_chars(token.data() + 1, token.data() + token.size(), n);
    return n;
}

}  // namespace

std::vector<std::string> commandTokens(std::string_view line, std::size_t limit)
{
    std::vector<std::string> tokens;
    std::size_t pos = 0;
    while (tokens.size() < limit) {
        while (pos < line.size() && isBlank(line[pos]))
            ++pos;
        if (pos == line.size())
            break;
        std::size_t end = pos;
        while (end < line.size() && !isBlank(line[end]))
            ++end;
        tokens.emplace_back(line.substr(pos, end - pos));
        pos = end;
    }
    return tokens;
}

DocList readScratch(const Session& session, const char* name)
{
    return readListFile(session.workFile(name)).value_or(DocList{});
}

bool writeScratch(const Session& session, const char* name, const DocList& list)
{
    return writeListFile(session.workFile(name), list);
}

void removeScratch(const Session& session, const char* name)
{
    std::error_code ignored;  // a list never written is no error
    std::filesystem::remove(session.workFile(name), ignored);
}

DocList complementOverBase(const Session& session, const DocList& list)
{
    const BaseEntry& base = currentBase(session);
    return complementList(list,
                          documentTotal(session.drives, base.drive, base.code, base.recordLength));
}

void andLists(const Session& session)
{
    DocList running = readScratch(session, workfile::runningList);
    DocList operand = readScratch(session, workfile::operandList);
    DocList result = running.empty() || operand.empty() ? DocList{}
                                                        : intersectLists(running, operand);
    writeScratch(session, workfile::runningList, result);
    appendPartial(session, countOf(result), "Operador_AND");
    removeScratch(session, workfile::operandList);
}

void orLists(const Session& session, const char* target, const char* source, bool withItem)
{
    DocList into = readScratch(session, target);
    DocList from = readScratch(session, source);
    std::int32_t count = countOf(into);
    std::error_code ec;
    if (!from.empty() && into.empty()) {
        // The source already is the union: it only changes its name.
        std::filesystem::rename(session.workFile(source), session.workFile(target), ec);
        if (ec)
            writeScratch(session, target, from);
        count = countOf(from);
    } else if (!from.empty()) {
        DocList result = uniteLists(into, from);
        writeScratch(session, target, result);
        count = countOf(result);
    } else if (into.empty()) {
        writeScratch(session, target, into);
    }
    removeScratch(session, source);
    if (withItem)
        appendPartial(session, count, "Operador_OU");
}

void evalPreviousSearch(const Session& session, std::string_view token, const char* output,
                        bool negated)
{
    DocList list;
    if (auto found = readResult(session, searchNumberOf(token)))
        list = std::move(found->numbers);
    if (negated)
        list = complementOverBase(session, list);
    writeScratch(session, output, list);
    appendPartial(session, countOf(list), (negated ? "NAO_" : "") + std::string(token));
}

std::int32_t storeRunningResult(const Session& session)
{
    DocList result = readScratch(session, workfile::runningList);
    appendResult(session, session.app.searchCount, 'T', currentBase(session).directory(), "", "",
                 result);
    for (const char* name : {workfile::runningList, workfile::operandList, workfile::commandLine})
        removeScratch(session, name);
    return countOf(result);
}

std::int32_t evaluateLeftToRight(const Session& session, const std::vector<std::string>& tokens,
                                 bool negation, const OperandEvaluator& evalOperand)
{
    const char* output = workfile::runningList;
    for (std::size_t i = 0; i < tokens.size();) {
        bool pendingAnd = false, pendingOr = false, negated = false;
        if (tokens[i] == "E") {
            pendingAnd = true;
            ++i;
        }
        if (i < tokens.size() && tokens[i] == "OU") {
            pendingOr = true;
            ++i;
        }
        if (negation && i < tokens.size() && tokens[i] == "NAO") {
            negated = true;
            ++i;
        }
        if (i == tokens.size())
            break;  // an operator at the end, which the dialogs never write

        i += evalOperand(i, output, negated);
        if (pendingAnd)
            andLists(session);
        else if (pendingOr)
            orLists(session, workfile::runningList, workfile::operandList, true);
        output = workfile::operandList;
    }
    return storeRunningResult(session);
}

}  // namespace tavu
