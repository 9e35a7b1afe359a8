#pragma once

#include "platform/work_file_writer.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavu {

struct Session;

// A refusal of a search dialog, for the dialog to show as a warning it owns.
struct Warning {
    std::string text;
    std::string caption;
    bool operator==(const Warning&) const = default;
};
using Refusal = std::optional<Warning>;

// Sizes the evaluators can take; the dialogs refuse anything beyond them
// instead of cutting it.
inline constexpr std::size_t maxCommandItems = 100;
inline constexpr std::size_t maxItemLength = 79;
inline constexpr std::size_t maxCommandLineLength = 999;
inline constexpr std::size_t maxCommandTokens = 300;

// " E " or " OU ", in the order the paragraph dialog's operator box offers them.
enum class Connective { And, Or };
std::string_view connectiveItem(Connective connective);

// The command line a search dialog builds item by item and joins without
// separators when the search is confirmed.
class CommandItems {
public:
    explicit CommandItems(std::size_t itemLimit = maxItemLength) : itemLimit_(itemLimit) {}
    virtual ~CommandItems() = default;

    const std::vector<std::string>& items() const { return items_; }
    std::string line() const;

    // "Remover": the last item, operators included.
    Refusal removeLast();
    // "OK": an empty line or a dangling operator.
    virtual Refusal checkComplete() const = 0;

protected:
    bool endsWithOperand() const;
    // Appends `item` unless the line would pass one of its limits; the
    // refusal carries `caption`.
    Refusal append(std::string item, std::string_view caption);
    // The refusal of an incomplete line, an empty one told with `emptyText`.
    Refusal incompleteRefusal(std::string_view emptyText) const;
    // "[n]" for the search picked in an earlier-search list; nothing picked
    // when `searchNumber` is empty.
    Refusal appendEarlierSearch(std::optional<std::int32_t> searchNumber);

private:
    std::size_t itemLimit_;
    std::vector<std::string> items_;
};

// A word as the paragraph dialog's controls describe it.
struct WordOperand {
    std::string word;
    bool negated = false;    // "Negativa"
    bool substring = false;  // "Substring"
    bool limited = false;    // "Limita Por Paragrafo"
    std::optional<std::string> paragraph = std::nullopt;  // the selected paragraph, if any
};

// The items of "Pesquisa em Paragrafos". Adding an operand after an operand
// first appends the chosen operator, which stays when the operand is refused.
class ParagraphCommandLine : public CommandItems {
public:
    Refusal addWord(const WordOperand& operand, Connective connective);
    Refusal addEarlierSearch(std::optional<std::int32_t> searchNumber, Connective connective);
    Refusal checkComplete() const override;

private:
    Refusal appendPendingOperator(Connective connective);
};

// The six comparisons of the formatted-field dialog, in the order of its buttons.
enum class FieldOperator { Greater, Less, Equal, GreaterEqual, LessEqual, Different };
struct FieldOperatorText {
    FieldOperator op;
    const char* button;  // ">"
    const char* item;    // " >  "
};
const std::array<FieldOperatorText, 6>& fieldOperators();

// A formatted field's name as its list and its items show it: the first ':'
// becomes a blank.
std::string fieldLabel(std::string_view fieldName);

// A command line of conditions: conditions and the operators "E" and "OU"
// must alternate.
class ConditionCommandLine : public CommandItems {
public:
    using CommandItems::CommandItems;
    Refusal addConnective(Connective connective);
    Refusal checkComplete() const override;

protected:
    // Appends `item` unless it follows a condition, nothing is selected (told
    // with `noneSelected`) or the operand is empty.
    Refusal appendCondition(bool selected, const char* noneSelected, std::string_view operand,
                            std::string item);
};

// The items of "Campo Formatado".
class FieldCommandLine : public ConditionCommandLine {
public:
    // `fieldName` is the selected field's name, empty when none is selected.
    Refusal addCondition(const std::optional<std::string>& fieldName, FieldOperator op,
                         std::string_view operand);
    Refusal addEarlierSearch(std::optional<std::int32_t> searchNumber);
};

// What the operand fields make of typed text. The paragraph field takes a word
// in the index's form and no blank: the text is cut at its first blank, with a
// warning. The field dialog's operand turns letters into capitals.
struct OperandText {
    std::string text;
    Refusal warning;
};
OperandText paragraphOperand(std::string_view typed);
std::string fieldOperand(std::string_view typed);

// The earlier-search mode refuses the run's first search, and warns when the
// base has no earlier search to list.
Refusal firstSearchRefusal(std::int32_t searchCount);
Refusal emptyHistoryWarning(std::size_t listed);

// A confirmed dialog's line: pesq.atu, and a history line under the current
// search number and the directory of what is searched.
Written recordCommandLine(const Session& session, std::string_view directory,
                          std::string_view line);

}  // namespace tavu
