#include "display/search_marks.h"

#include "results/search_protocol.h"
#include "results/stored_searches.h"
#include "session/base_entry.h"
#include "session/session.h"
#include "textsearch/field_search.h"
#include "textsearch/scratch_lists.h"
#include "textsearch/word_folding.h"

#include <algorithm>
#include <map>
#include <set>

namespace tavu {

namespace {

constexpr std::size_t anyTokens = 1000;  // a command line holds at most 999 characters

std::string cutWord(std::string word)
{
    if (word.size() > longWordLimit)
        word.resize(longWordLimit);
    return word;
}

MarkedWord markedWord(const BaseEntry& base, std::string_view token, const std::string* limit)
{
    MarkedWord word;
    word.prefix = token.size() > 1 && token.ends_with('$');
    word.word = cutWord(std::string(word.prefix ? token.substr(0, token.size() - 1) : token));
    if (limit) {
        const std::string name = limit->substr(1, limit->size() - 2);
        auto found = std::ranges::find(base.paragraphNames, name);
        word.unknownParagraph = found == base.paragraphNames.end();
        if (!word.unknownParagraph)
            word.paragraph = static_cast<std::size_t>(found - base.paragraphNames.begin()) + 1;
    }
    return word;
}

bool isParagraphLimit(const std::string& token)
{
    return token.size() > 2 && token.starts_with('#') && token.ends_with('#');
}

// Reads the marks of the searches a command line takes as operands from the
// history, each search once.
class MarkReader {
public:
    MarkReader(const Session& session, const BaseEntry& base) : session_(session), base_(base)
    {
        for (HistoryLine& line : readHistoryLines(session))
            lines_.emplace(line.number, std::move(line));
    }

    void addSearch(std::int32_t number, SearchMarks& marks)
    {
        if (!visited_.insert(number).second)
            return;
        auto line = lines_.find(number);
        const auto result = readResult(session_, number);
        if (line == lines_.end() || !result)
            return;
        const std::string_view text = line->second.commandLine();
        switch (storedKindOf(result->kind, text)) {
        case StoredKind::Paragraph:
            addParagraphLine(text, marks);
            break;
        case StoredKind::Fields:
            addFieldLine(text, marks);
            break;
        case StoredKind::Spatial:
        case StoredKind::Table:
            break;
        }
    }

private:
    void addParagraphLine(std::string_view line, SearchMarks& marks)
    {
        const auto tokens = commandTokens(line, anyTokens);
        bool negated = false;
        for (std::size_t i = 0; i < tokens.size(); ++i) {
            const std::string& token = tokens[i];
            if (token == "E" || token == "OU")
                continue;
            if (token == "NAO") {
                negated = true;
                continue;
            }
            const bool limited = i + 1 < tokens.size() && isParagraphLimit(tokens[i + 1]);
            if (!negated) {
                if (auto earlier = earlierSearchNumber(token))
                    addSearch(*earlier, marks);
                else if (!token.starts_with('#'))
                    marks.words.push_back(
                        markedWord(base_, token, limited ? &tokens[i + 1] : nullptr));
            }
            negated = false;
            if (limited)
                ++i;
        }
    }

    void addFieldLine(std::string_view line, SearchMarks& marks)
    {
        const auto tokens = commandTokens(line, anyTokens);
        for (std::size_t i = 0; i < tokens.size();) {
            const std::string& token = tokens[i];
            if (token == "E" || token == "OU") {
                ++i;
            } else if (auto earlier = earlierSearchNumber(token)) {
                addSearch(*earlier, marks);
                ++i;
            } else {
                if (const FormattedField* field = fieldNamed(base_, token))
                    marks.fields.push_back(static_cast<std::size_t>(field - base_.fields.data()));
                i += 3;
            }
        }
    }

    const Session& session_;
    const BaseEntry& base_;
    std::map<std::int32_t, HistoryLine> lines_;
    std::set<std::int32_t> visited_;
};

// The paragraph of each text line (0 before the first heading) and whether
// it is a heading; without any heading every line counts as in every paragraph.
struct LinePlaces {
    std::vector<std::size_t> paragraph;
    std::vector<bool> heading;
    bool anyHeading = false;
};

LinePlaces placesOf(const BaseEntry& base, const std::vector<DocumentLine>& text)
{
    LinePlaces places;
    places.paragraph.reserve(text.size());
    places.heading.reserve(text.size());
    std::size_t current = 0;
    for (const DocumentLine& line : text) {
        std::optional<Heading> heading;
        if (line.column == headingColumn)
            heading = matchHeading(base.paragraphNames, line.text);
        if (heading) {
            current = heading->paragraph;
            places.anyHeading = true;
        }
        places.heading.push_back(heading.has_value());
        places.paragraph.push_back(current);
    }
    return places;
}

bool matches(const MarkedWord& marked, const std::string& folded, std::size_t paragraph,
             bool anyHeading)
{
    if (marked.unknownParagraph || (marked.paragraph && anyHeading && marked.paragraph != paragraph))
        return false;
    return marked.prefix ? folded.starts_with(marked.word) : folded == marked.word;
}

}  // namespace

SearchMarks searchMarks(const Session& session, const BaseEntry& base, std::int32_t searchNumber)
{
    SearchMarks marks;
    MarkReader(session, base).addSearch(searchNumber, marks);
    std::ranges::sort(marks.fields);
    const auto [first, last] = std::ranges::unique(marks.fields);
    marks.fields.erase(first, last);
    return marks;
}

std::vector<TextMark> markDocument(const BaseEntry& base, const ShownDocument& shown,
                                   const SearchMarks& marks)
{
    std::vector<TextMark> out;
    for (std::size_t field : marks.fields)
        if (field < shown.fieldLines && !shown.lines[field].empty())
            out.push_back({field, 0, shown.lines[field].size()});
    if (marks.words.empty())
        return out;

    const LinePlaces places = placesOf(base, shown.text);
    std::string folded;
    for (std::size_t i = 0; i < shown.text.size(); ++i) {
        if (places.heading[i])
            continue;
        const std::size_t lineNumber = shown.fieldLines + i;
        const std::string& line = shown.lines[lineNumber];
        for (std::size_t at = 0; at < line.size();) {
            if (!isWordChar(line[at])) {
                ++at;
                continue;
            }
            std::size_t end = at;
            while (end < line.size() && isWordChar(line[end]))
                ++end;
            folded = cutWord(foldWord(std::string_view(line).substr(at, end - at)));
            if (std::ranges::any_of(marks.words, [&](const MarkedWord& marked) {
                    return matches(marked, folded, places.paragraph[i], places.anyHeading);
                }))
                out.push_back({lineNumber, at, end - at});
            at = end;
        }
    }
    return out;
}

std::vector<std::string> markedLines(const std::vector<std::string>& lines,
                                     const std::vector<TextMark>& marks, std::string_view open,
                                     std::string_view close)
{
    std::vector<std::string> out = lines;
    // From the last mark back, so the places of those before it still hold.
    for (auto mark = marks.rbegin(); mark != marks.rend(); ++mark) {
        std::string& line = out[mark->line];
        line.insert(mark->start + mark->length, close);
        line.insert(mark->start, open);
    }
    return out;
}

}  // namespace tavu
