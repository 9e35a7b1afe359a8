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

// One evaluation: the index files are opened once for all its operands.
struct Evaluation {
    const Session& session;
    const BaseEntry& base;
    const BaseIndex& index;
};

// A word of the index that a prefix operand matched, with its documents.
struct Match {
    std::string word;
    DocList documents;
};

std::int32_t countOf(const DocList& list) { return static_cast<std::int32_t>(list.size()); }

std::string negatedLabel(bool negated, const std::string& label)
{
    return negated ? "NAO_" + label : label;
}

// An operand of one list: the list (its complement when negated) and one item.
void writeOperand(const Evaluation& ev, const char* output, DocList list, bool negated,
                  const std::string& label)
{
    if (negated)
        list = complementOverBase(ev.session, list);
    writeScratch(ev.session, output, list);
    appendPartial(ev.session, countOf(list), negatedLabel(negated, label));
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

void evalWord(const Evaluation& ev, const std::string& word, const char* output, bool negated)
{
    writeOperand(ev, output, ev.index.lookupWord(word).value_or(DocList{}), negated, word);
}

void evalWordInParagraph(const Evaluation& ev, const std::string& word,
                         const std::string& paragraphToken, const char* output, bool negated)
{
    DocList kept;
    const int paragraph = paragraphNumber(ev.base, paragraphToken);
    if (auto entry = ev.index.findEntry(word); entry && paragraph > 0)
        kept = ev.index.documentsInParagraph(*entry, paragraph);
    writeOperand(ev, output, std::move(kept), negated, withParagraph(word, paragraphToken));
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

// The union of a prefix's matches in `output`: one item per match unless
// negated, where the complement gets the only item. The union is built in
// memory, so the operand writes its scratch list once however many words match.
void evalMatches(const Evaluation& ev, std::vector<Match> matches, const std::string& label,
                 const char* output, bool negated)
{
    if (matches.empty()) {
        writeOperand(ev, output, {}, negated, label);
        return;
    }
    std::vector<DocList> lists;
    lists.reserve(matches.size());
    for (Match& match : matches) {
        if (!negated)
            appendPartial(ev.session, countOf(match.documents), match.word);
        lists.push_back(std::move(match.documents));
    }
    DocList all = unionOf(std::move(lists));
    if (!negated) {
        writeScratch(ev.session, output, all);
        return;
    }
    writeOperand(ev, output, std::move(all), true, label);
}

std::string prefixOf(const std::string& token) { return token.substr(0, token.size() - 1); }

void evalPrefix(const Evaluation& ev, const std::string& token, const char* output, bool negated)
{
    std::vector<Match> matches;
    for (BaseIndex::Entry& entry : ev.index.prefixEntries(prefixOf(token)))
        matches.push_back({std::move(entry.word), std::move(entry.documents)});
    evalMatches(ev, std::move(matches), token, output, negated);
}

void evalPrefixInParagraph(const Evaluation& ev, const std::string& token,
                           const std::string& paragraphToken, const char* output, bool negated)
{
    std::vector<Match> matches;
    if (const int paragraph = paragraphNumber(ev.base, paragraphToken); paragraph > 0) {
        for (const BaseIndex::Entry& entry : ev.index.prefixEntries(prefixOf(token))) {
            DocList kept = ev.index.documentsInParagraph(entry, paragraph);
            if (!kept.empty())
                matches.push_back({entry.word, std::move(kept)});
        }
    }
    evalMatches(ev, std::move(matches), withParagraph(token, paragraphToken), output, negated);
}

void evalOperand(const Evaluation& ev, const std::vector<std::string>& tokens, std::size_t at,
                 bool limited, const char* output, bool negated)
{
    const std::string& operand = tokens[at];
    const bool prefix = operand.ends_with('$');
    if (limited && prefix)
        evalPrefixInParagraph(ev, operand, tokens[at + 1], output, negated);
    else if (prefix)
        evalPrefix(ev, operand, output, negated);
    else if (limited)
        evalWordInParagraph(ev, operand, tokens[at + 1], output, negated);
    else
        evalWord(ev, operand, output, negated);
}

}  // namespace

std::int32_t evaluateParagraphSearch(Session& session)
{
    BusyCursor busy(session.ui);
    const BaseEntry& base = *session.app.currentBase;
    const BaseIndex index(session.drives, base.drive, base.code);
    const Evaluation ev{session, base, index};
    const auto tokens = commandTokens(readCommandLine(session).value_or(""), tokenLimit);

    return evaluateLeftToRight(
        session, tokens, true, [&](std::size_t at, const char* output, bool negated) -> std::size_t {
            if (tokens[at].starts_with('[')) {
                evalPreviousSearch(session, tokens[at], output, negated);
                return 1;
            }
            const bool limited = at + 1 < tokens.size() && tokens[at + 1].starts_with('#');
            evalOperand(ev, tokens, at, limited, output, negated);
            return limited ? 2 : 1;
        });
}

}  // namespace tavu
