#include "tables/table_sql.h"

#include "platform/text_reader.h"

#include <algorithm>
#include <array>

namespace tavu {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::vector<std::string_view> wordsOf(std::string_view line)
{
    std::vector<std::string_view> words;
    std::size_t pos = 0;
    while (pos < line.size()) {
        while (pos < line.size() && isBlank(line[pos]))
            ++pos;
        const std::size_t start = pos;
        while (pos < line.size() && !isBlank(line[pos]))
            ++pos;
        if (pos > start)
            words.push_back(line.substr(start, pos - start));
    }
    return words;
}

bool isComparison(std::string_view word)
{
    static constexpr std::array<std::string_view, 7> known{">", "<", "=", ">=", "<=", "<>",
                                                           "LIKE"};
    return std::ranges::find(known, word) != known.end();
}

bool isConnector(std::string_view word)
{
    return word == "E" || word == "OU";
}

// A condition's three words, then its connector.
constexpr std::size_t wordsPerItem = 4;

std::string withBlanks(std::string_view operand)
{
    std::string text(operand);
    std::ranges::replace(text, operandBlank, ' ');
    return text;
}

// The operand as the column's type writes it, followed by what separates it
// from a connector.
std::optional<std::string> operandSql(const ColumnInfo& column, const std::string& operand,
                                      bool like)
{
    switch (column.type) {
    case 9:
        return " {ts" + sqlStringLiteral(operand + " ") + "}";
    case 20:
        return " {d" + sqlStringLiteral(operand + " ") + "}";
    case 21:
        return " {t" + sqlStringLiteral(operand + " ") + "}";
    default:
        break;
    }
    const std::string value = like ? "%" + operand + "%" : operand;
    if (!isNumericType(column.type))
        return sqlStringLiteral(value) + " ";
    // A pattern on a number goes to the driver unquoted, and it refuses it.
    if (!readsAsNumber(operand))
        return std::nullopt;
    return value + " ";
}

}  // namespace

std::string sqlStringLiteral(std::string_view text)
{
    std::string literal = "'";
    for (char c : text) {
        literal += c;
        if (c == '\'')
            literal += '\'';
    }
    return literal + "'";
}

bool readsAsNumber(std::string_view text)
{
    std::size_t pos = 0;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        ++pos;
    std::size_t digits = 0;
    bool point = false;
    for (; pos < text.size(); ++pos) {
        if (isDigit(text[pos]))
            ++digits;
        else if (text[pos] == '.' && !point)
            point = true;
        else
            break;
    }
    if (digits == 0)
        return false;
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        ++pos;
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
            ++pos;
        const std::size_t start = pos;
        while (pos < text.size() && isDigit(text[pos]))
            ++pos;
        if (pos == start)
            return false;
    }
    return pos == text.size();
}

std::optional<std::string> buildSql(std::string_view commandLine, std::string_view table,
                                    const std::vector<ColumnInfo>& columns)
{
    const auto words = wordsOf(commandLine);
    if (words.empty())
        return std::nullopt;
    std::string sql = "SELECT * FROM " + std::string(table) + " WHERE ";
    std::size_t k = 0;
    while (k < words.size()) {
        if (k > 0) {
            if (!isConnector(words[k]))
                return std::nullopt;
            sql += words[k] == "E" ? "AND " : "OR ";
            ++k;
        }
        if (k + 3 > words.size())
            return std::nullopt;
        const ColumnInfo* column = findColumn(columns, words[k]);
        const std::string_view comparison = words[k + 1];
        if (!column || !isComparison(comparison))
            return std::nullopt;
        auto operand = operandSql(*column, withBlanks(words[k + 2]), comparison == "LIKE");
        if (!operand)
            return std::nullopt;
        sql += column->name + " " + std::string(comparison) + " " + *operand;
        k += 3;
    }
    return sql;
}

std::optional<std::string> unknownConnector(std::string_view commandLine)
{
    const auto words = wordsOf(commandLine);
    for (std::size_t k = wordsPerItem - 1; k < words.size(); k += wordsPerItem)
        if (!isConnector(words[k]))
            return std::string(words[k]);
    return std::nullopt;
}

std::optional<std::string> keySelectionSql(std::string_view table, const ColumnInfo& keyColumn,
                                           std::span<const std::string> keys)
{
    if (keys.empty())
        return std::nullopt;
    std::string sql = "SELECT * FROM " + std::string(table) + " WHERE " + keyColumn.name + " IN (";
    const bool numeric = isNumericType(keyColumn.type);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (numeric && !readsAsNumber(keys[i]))
            return std::nullopt;
        if (i > 0)
            sql += ",";
        sql += numeric ? keys[i] : sqlStringLiteral(keys[i]);
    }
    return sql + ")";
}

}  // namespace tavu
