#pragma once

#include "results/search_protocol.h"
#include "textsearch/doc_list.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavu {

struct Session;

// The list file a search that does not combine lists (the spatial search)
// writes its result to before storing it.
namespace workfile {
inline constexpr const char* runningList = "f21.tmp";
}  // namespace workfile

// What the paragraph and the formatted-field evaluators share. All of it works
// on the current base of the session, which the caller guarantees.

// The n of an earlier-search token "[n]"; nothing for any other token.
std::optional<std::int32_t> earlierSearchNumber(std::string_view token);

// The tokens of a command line: runs of blanks separate; at most `limit`.
std::vector<std::string> commandTokens(std::string_view line, std::size_t limit);

bool writeScratch(const Session& session, const char* name, const DocList& list);

// A list of an evaluation, held in memory. A negated list keeps the few
// documents it leaves out rather than the many it holds: combined with
// another list it becomes a difference, and only a result is written out.
struct EvalList {
    DocList numbers;
    bool complement = false;  // every document of the base except `numbers`
};

// One evaluation over the current base: the running result and each operand
// in memory, the partial counts through respar.tmp opened once.
class ListEvaluation {
public:
    explicit ListEvaluation(const Session& session);

    const Session& session() const { return session_; }
    void item(std::int32_t count, std::string_view label);

    // `list` negated when `negated`, as a complement that is not written out.
    EvalList operand(DocList list, bool negated);
    std::int32_t countOf(const EvalList& list);
    // The documents themselves.
    DocList concrete(EvalList list);

    // running := running ∩ operand, item "Operador_AND".
    void andLists(EvalList& running, EvalList operand);
    // running := running ∪ operand, item "Operador_OU" when `withItem`.
    void orLists(EvalList& running, EvalList operand, bool withItem);

    // "[n]": search n's list (negated when `negated`), one item labelled with
    // the token. An absent search counts as empty, silently.
    EvalList previousSearch(std::string_view token, bool negated);

private:
    std::int32_t total();
    // Whether a complement taken against `list` can stay a complement:
    // ascending, without repeats, inside the base.
    bool withinBase(const DocList& list);

    const Session& session_;
    std::optional<std::int32_t> total_;
    PartialsWriter partials_;
};

// One operand, the one at `at`, into `out` (negated when `negated`), its items
// through `ev`; returns how many tokens it took.
using OperandEvaluator = std::function<std::size_t(ListEvaluation& ev, std::size_t at,
                                                   bool negated, EvalList& out)>;

// Runs a command line strictly from left to right: each operand, after an
// optional "E" or "OU" (and, where `negation` allows it, "NAO"), is the
// running result when it is the first and is combined with it as its operator
// says after that; then the result is appended to restot.tmp as search
// `app.searchCount` of the current base and pesq.atu is deleted. Returns the
// result's count.
std::int32_t evaluateLeftToRight(const Session& session, const std::vector<std::string>& tokens,
                                 bool negation, const OperandEvaluator& evalOperand);

}  // namespace tavu
