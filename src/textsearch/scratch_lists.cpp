#include "textsearch/scratch_lists.h"

#include "platform/text_reader.h"
#include "results/search_protocol.h"
#include "session/base_entry.h"
#include "session/session.h"
#include "textsearch/base_index.h"

#include <charconv>
#include <utility>

namespace tavu {

namespace {

const BaseEntry& currentBase(const Session& session) { return *session.app.currentBase; }

// The n of "[n]"; 0, which no search has, when there is no number.
std::int32_t searchNumberOf(std::string_view token)
{
    std::int32_t n = 0;
    if (token.size() > 1)
        std::from_chars(token.data() + 1, token.data() + token.size(), n);
    return n;
}

}  // namespace

std::optional<std::int32_t> earlierSearchNumber(std::string_view token)
{
    std::int32_t number = 0;
    if (token.size() < 3 || !token.starts_with('[') || !token.ends_with(']'))
        return std::nullopt;
    const char* end = token.data() + token.size() - 1;
    auto [ptr, ec] = std::from_chars(token.data() + 1, end, number);
    return ec == std::errc{} && ptr == end ? std::optional(number) : std::nullopt;
}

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

bool writeScratch(const Session& session, const char* name, const DocList& list)
{
    return writeListFile(session.workFile(name), list);
}

ListEvaluation::ListEvaluation(const Session& session) : session_(session), partials_(session) {}

void ListEvaluation::item(std::int32_t count, std::string_view label)
{
    partials_.append(count, label);
}

std::int32_t ListEvaluation::total()
{
    if (!total_) {
        const BaseEntry& base = currentBase(session_);
        total_ = documentTotal(session_.drives, base.drive, base.code, base.recordLength);
    }
    return *total_;
}

bool ListEvaluation::withinBase(const DocList& list)
{
    for (std::size_t i = 1; i < list.size(); ++i)
        if (list[i] <= list[i - 1])
            return false;
    return list.empty() || (list.front() >= 1 && list.back() <= total());
}

EvalList ListEvaluation::operand(DocList list, bool negated)
{
    if (!negated)
        return {std::move(list), false};
    // What a complement passes over (numbers outside the base or out of
    // order in a damaged list) is no document it leaves out.
    if (!withinBase(list))
        list = complementList(complementList(list, total()), total());
    return {std::move(list), true};
}

std::int32_t ListEvaluation::countOf(const EvalList& list)
{
    const auto size = static_cast<std::int32_t>(list.numbers.size());
    return list.complement ? total() - size : size;
}

DocList ListEvaluation::concrete(EvalList list)
{
    return list.complement ? complementList(list.numbers, total()) : std::move(list.numbers);
}

void ListEvaluation::andLists(EvalList& running, EvalList operand)
{
    EvalList& plain = running.complement ? operand : running;
    EvalList& other = &plain == &running ? operand : running;
    if (plain.complement)  // both: what either leaves out
        running = {uniteLists(running.numbers, operand.numbers), true};
    else if (!other.complement)
        running = {intersectLists(running.numbers, operand.numbers), false};
    else if (withinBase(plain.numbers))
        running = {subtractLists(plain.numbers, other.numbers), false};
    else  // a damaged list meets the documents themselves
        running = {intersectLists(plain.numbers, concrete(std::move(other))), false};
    item(countOf(running), "Operador_AND");
}

void ListEvaluation::orLists(EvalList& running, EvalList operand, bool withItem)
{
    EvalList& plain = running.complement ? operand : running;
    EvalList& other = &plain == &running ? operand : running;
    if (plain.complement)  // both: what both leave out
        running = {intersectLists(running.numbers, operand.numbers), true};
    else if (!other.complement)
        running = {uniteLists(running.numbers, operand.numbers), false};
    else if (withinBase(plain.numbers))
        running = {subtractLists(other.numbers, plain.numbers), true};
    else
        running = {uniteLists(plain.numbers, concrete(std::move(other))), false};
    if (withItem)
        item(countOf(running), "Operador_OU");
}

EvalList ListEvaluation::previousSearch(std::string_view token, bool negated)
{
    DocList list;
    if (auto found = readResult(session_, searchNumberOf(token)))
        list = std::move(found->numbers);
    EvalList out = operand(std::move(list), negated);
    item(countOf(out), (negated ? "NAO_" : "") + std::string(token));
    return out;
}

std::int32_t evaluateLeftToRight(const Session& session, const std::vector<std::string>& tokens,
                                 bool negation, const OperandEvaluator& evalOperand)
{
    DocList result;
    {
        ListEvaluation ev(session);
        EvalList running;
        for (std::size_t i = 0, operands = 0; i < tokens.size(); ++operands) {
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

            // The first operand is the running result, and what an operator
            // before it combines it with is the empty list; a later operand
            // without an operator (a malformed line) is dropped.
            EvalList operand;
            i += evalOperand(ev, i, negated, operand);
            if (operands == 0)
                running = std::exchange(operand, EvalList{});
            if (pendingAnd)
                ev.andLists(running, std::move(operand));
            else if (pendingOr)
                ev.orLists(running, std::move(operand), true);
        }
        result = ev.concrete(std::move(running));
    }
    appendResult(session, session.app.searchCount, 'T', currentBase(session).directory(), "", "",
                 result);
    session.removeWorkFile(workfile::commandLine);
    return countOf(result);
}

}  // namespace tavu
