#include "textsearch/paragraph_search.h"

#include "platform/ui.h"
#include "results/search_protocol.h"
#include "session/session.h"
#include "textsearch/base_index.h"
#include "textsearch/scratch_lists.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace tavu {

namespace {

constexpr std::size_t tokenLimit = 300;

// One evaluation: its lists, the base and the session's opened index.
struct Evaluation {
    ListEvaluation& lists;
    const BaseEntry& base;
    const BaseIndex& index;
};

// A word of the index that a prefix operand matched, with its documents.
struct Match {
    std::string word;
    DocList documents;
};

std::string negatedLabel(bool negated, const std::string& label)
{
    return negated ? "NAO_" + label : label;
}

// An operand of one list: the list (its complement when negated) and one item.
EvalList oneList(const Evaluation& ev, DocList list, bool negated, const std::string& label)
{
    EvalList out = ev.lists.operand(std::move(list), negated);
    ev.lists.item(ev.lists.countOf(out), negatedLabel(negated, label));
    return out;
}

// "#NAME#" -> the 1-based position of NAME among the base's paragraphs; 0,
// which no occurrence carries, when the base has no such paragraph.
int paragraphNumber(const BaseEntry& base, std::string_view token)
{
    if (token.size() < 2)
        return 0;
    std::string_view name = token.substr(1, token.size() - 2);
    const auto& names = base.paragraphNames;
    auto found = std::find(names.begin(), names.end(), name);
    return found == names.end() ? 0 : static_cast<int>(found - names.begin()) + 1;
}

std::string withParagraph(const std::string& operand, const std::string& paragraphToken)
{
    return operand + "_" + paragraphToken;
}

EvalList evalWord(const Evaluation& ev, const std::string& word, bool negated)
{
    return oneList(ev, ev.index.lookupWord(word).value_or(DocList{}), negated, word);
}

EvalList evalWordInParagraph(const Evaluation& ev, const std::string& word,
                             const std::string& paragraphToken, bool negated)
{
    DocList kept;
    const int paragraph = paragraphNumber(ev.base, paragraphToken);
    if (auto entry = ev.index.findEntry(word); entry && paragraph > 0)
        kept = ev.index.documentsInParagraph(*entry, paragraph);
    return oneList(ev, std::move(kept), negated, withParagraph(word, paragraphToken));
}

// The union of the lists, merged in pairs so that each number is copied about
// log2(k) times.
DocList unionOf(std::vector<DocList> lists)
{
    while (lists.size() > 1) {
        std::vector<DocList> merged;
        merged.reserve((lists.size() + 1) / 2);
        for (std::size_t i = 0; i + 1 < lists.size(); i += 2)
            merged.push_back(uniteLists(lists[i], lists[i + 1]));
        if (lists.size() % 2)
            merged.push_back(std::move(lists.back()));
        lists = std::move(merged);
    }
    return lists.empty() ? DocList{} : std::move(lists.front());
}

// The union of a prefix's matches: one item per match unless negated, where
// the complement gets the only item.
EvalList evalMatches(const Evaluation& ev, std::vector<Match> matches, const std::string& label,
                     bool negated)
{
    if (matches.empty())
        return oneList(ev, {}, negated, label);
    std::vector<DocList> lists;
    lists.reserve(matches.size());
    for (Match& match : matches) {
        if (!negated)
            ev.lists.item(countOf(match.documents), match.word);
        lists.push_back(std::move(match.documents));
    }
    DocList all = unionOf(std::move(lists));
    if (!negated)
        return {std::move(all), false};
    return oneList(ev, std::move(all), true, label);
}

std::string prefixOf(const std::string& token) { return token.substr(0, token.size() - 1); }

EvalList evalPrefix(const Evaluation& ev, const std::string& token, bool negated)
{
    std::vector<Match> matches;
    for (BaseIndex::Entry& entry : ev.index.prefixEntries(prefixOf(token)))
        matches.push_back({std::move(entry.word), std::move(entry.documents)});
    return evalMatches(ev, std::move(matches), token, negated);
}

EvalList evalPrefixInParagraph(const Evaluation& ev, const std::string& token,
                               const std::string& paragraphToken, bool negated)
{
    std::vector<Match> matches;
    if (const int paragraph = paragraphNumber(ev.base, paragraphToken); paragraph > 0) {
        for (const BaseIndex::Entry& entry : ev.index.prefixEntries(prefixOf(token))) {
            DocList kept = ev.index.documentsInParagraph(entry, paragraph);
            if (!kept.empty())
                matches.push_back({entry.word, std::move(kept)});
        }
    }
    return evalMatches(ev, std::move(matches), withParagraph(token, paragraphToken), negated);
}

EvalList evalOperand(const Evaluation& ev, const std::vector<std::string>& tokens, std::size_t at,
                     bool limited, bool negated)
{
    const std::string& operand = tokens[at];
    const bool prefix = operand.ends_with('$');
    if (limited && prefix)
        return evalPrefixInParagraph(ev, operand, tokens[at + 1], negated);
    if (prefix)
        return evalPrefix(ev, operand, negated);
    if (limited)
        return evalWordInParagraph(ev, operand, tokens[at + 1], negated);
    return evalWord(ev, operand, negated);
}

}  // namespace

std::optional<std::int32_t> evaluateParagraphSearch(Session& session)
{
    BusyCursor busy(session.ui);
    const BaseEntry& base = *session.app.currentBase;
    const BaseIndex& index = openedIndex(session);
    const auto tokens = commandTokens(readCommandLine(session).value_or(""), tokenLimit);

    return evaluateLeftToRight(
        session, tokens, true,
        [&](ListEvaluation& lists, std::size_t at, bool negated, EvalList& out) -> std::size_t {
            if (tokens[at].starts_with('[')) {
                out = lists.previousSearch(tokens[at], negated);
                return 1;
            }
            const bool limited = at + 1 < tokens.size() && tokens[at + 1].starts_with('#');
            out = evalOperand({lists, base, index}, tokens, at, limited, negated);
            return limited ? 2 : 1;
        });
}

}  // namespace tavu
