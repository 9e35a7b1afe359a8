#include "tables/table_command_line.h"

#include "tables/table_sql.h"

#include <algorithm>

namespace tavu {

const std::array<TableOperatorText, 7>& tableOperators()
{
    static const std::array<TableOperatorText, 7> table = [] {
        std::array<TableOperatorText, 7> texts{};
        std::ranges::transform(fieldOperators(), texts.begin(), [](const FieldOperatorText& f) {
            return TableOperatorText{f.button, f.item};
        });
        texts.back() = {"Texto Parcial", " LIKE "};
        return texts;
    }();
    return table;
}

Refusal TableCommandLine::addCondition(const std::optional<std::string>& column, std::size_t op,
                                       std::string_view operand)
{
    std::string item;
    if (column) {
        std::string word(operand);
        std::ranges::replace(word, ' ', operandBlank);
        item = *column + tableOperators().at(op).item + word;
    }
    return appendCondition(column.has_value(), "Nenhuma coluna foi selecionada!", operand,
                           std::move(item));
}

}  // namespace tavu
