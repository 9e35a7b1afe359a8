#include "textsearch/field_search.h"

#include "platform/binary_io.h"
#include "platform/number_text.h"
#include "platform/text_reader.h"
#include "platform/ui.h"
#include "results/search_protocol.h"
#include "session/base_entry.h"
#include "session/session.h"
#include "textsearch/base_index.h"
#include "textsearch/scratch_lists.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <compare>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavu {

namespace {

constexpr std::size_t textFieldLimit = 80;
constexpr std::size_t blockBytes = std::size_t{1} << 20;  // records read per call

// In the order of the dialog's operators: "=", "<>", ">", ">=", "<", "<=".
enum class Operator { Equal, Different, Greater, GreaterOrEqual, Less, LessOrEqual };
constexpr std::array<std::string_view, 6> operatorTokens{"=", "<>", ">", ">=", "<", "<="};

std::optional<Operator> operatorOf(std::string_view token)
{
    auto found = std::find(operatorTokens.begin(), operatorTokens.end(), token);
    if (found == operatorTokens.end())
        return std::nullopt;
    return static_cast<Operator>(found - operatorTokens.begin());
}

template <typename Order>
bool satisfies(Order order, Operator op)
{
    switch (op) {
    case Operator::Equal:
        return order == 0;
    case Operator::Different:
        return order != 0;
    case Operator::Greater:
        return order > 0;
    case Operator::GreaterOrEqual:
        return order >= 0;
    case Operator::Less:
        return order < 0;
    case Operator::LessOrEqual:
        return order <= 0;
    }
    return false;
}

// A text field as compared: at most 80 characters, trailing blanks removed.
std::string_view textOf(std::string_view field)
{
    field = field.substr(0, textFieldLimit);
    while (!field.empty() && field.back() == ' ')
        field.remove_suffix(1);
    return field;
}

// One condition with its operand read once, the way the field is read.
struct Condition {
    const FormattedField& field;
    Operator op;
    double number = 0;
    std::string_view text;

    bool holds(std::string_view record) const
    {
        std::string_view value = record.substr(static_cast<std::size_t>(field.first - 1),
                                               static_cast<std::size_t>(field.width()));
        return field.numeric() ? satisfies(numberAsAtof(value) <=> number, op)
                               : satisfies(textOf(value) <=> text, op);
    }
};

// The documents whose record satisfies the condition, ascending: one pass over
// the .fmt file in blocks of whole records, over the base's documents only
// (never past a hole, nor past the last number a list can hold).
DocList matchingDocuments(const Session& session, const BaseEntry& base, const Condition& condition)
{
    DocList hits;
    auto left = static_cast<std::size_t>(
        documentTotal(session.drives, base.drive, base.code, base.recordLength));
    if (left == 0)
        return hits;
    BinaryReader in(session.drives.openFile(baseFile(base.drive, base.code, ".fmt")));
    const auto recordLength = static_cast<std::size_t>(base.recordLength);
    const std::size_t perBlock = std::max<std::size_t>(1, blockBytes / recordLength);
    std::vector<char> block(perBlock * recordLength);
    std::int32_t document = 0;
    while (left > 0) {
        const std::size_t records = std::min(perBlock, left);
        if (!in.bytes(block.data(), records * recordLength))
            break;
        for (std::size_t k = 0; k < records; ++k) {
            ++document;
            if (condition.holds(std::string_view(block.data() + k * recordLength, recordLength)))
                hits.push_back(document);
        }
        left -= records;
    }
    return hits;
}

// "FIELD OP VALUE", with its item. A field or operator that the base does not
// know matches no document.
DocList evalFieldCondition(ListEvaluation& ev, const std::string& fieldToken,
                           const std::string& operatorToken, const std::string& value)
{
    const Session& session = ev.session();
    const BaseEntry& base = *session.app.currentBase;
    DocList hits;
    const FormattedField* field = fieldNamed(base, fieldToken);
    auto op = operatorOf(operatorToken);
    if (field && op) {
        Condition condition{*field, *op, field->numeric() ? numberAsAtof(value) : 0, value};
        hits = matchingDocuments(session, base, condition);
    }
    ev.item(static_cast<std::int32_t>(hits.size()), fieldToken + operatorToken + value);
    return hits;
}

}  // namespace

const FormattedField* fieldNamed(const BaseEntry& base, std::string_view token)
{
    for (const FormattedField& field : base.fields) {
        std::string_view name = field.name;
        name = name.substr(0, name.find_first_of(": "));
        if (token.substr(0, name.size()) == name)
            return &field;
    }
    return nullptr;
}

std::int32_t evaluateFieldSearch(Session& session)
{
    BusyCursor busy(session.ui);
    const auto tokens = commandTokens(readCommandLine(session).value_or(""),
                                      std::numeric_limits<std::size_t>::max());
    // A condition cut short by the end of the line reads empty tokens.
    auto tokenAt = [&tokens](std::size_t i) {
        return i < tokens.size() ? tokens[i] : std::string();
    };

    return evaluateLeftToRight(
        session, tokens, false,
        [&](ListEvaluation& ev, std::size_t at, bool, EvalList& out) -> std::size_t {
            if (tokens[at].starts_with('[')) {
                out = ev.previousSearch(tokens[at], false);
                return 1;
            }
            out = {evalFieldCondition(ev, tokens[at], tokenAt(at + 1), tokenAt(at + 2)), false};
            return 3;
        });
}

}  // namespace tavu
