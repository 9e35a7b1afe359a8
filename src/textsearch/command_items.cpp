#include "textsearch/command_items.h"

#include "platform/cp1252.h"
#include "platform/text_reader.h"
#include "results/search_protocol.h"
#include "session/session.h"
#include "textsearch/scratch_lists.h"
#include "textsearch/word_folding.h"

#include <algorithm>

namespace tavu {

namespace {

constexpr const char* adding = "Adicionando";
constexpr const char* incomplete = "Comando Incompleto";
constexpr const char* earlierSearch = "Pesquisa Anterior";
constexpr const char* operands = "Operandos";

constexpr const char* noBlanks = "Nao sao permitidos brancos no campo de operando!";
constexpr const char* emptyOperand = "O campo operando deve estar preenchido !";
constexpr const char* twoOperands = "Dois Operandos precisam ter um 'E' ou 'OU'entre eles!";
constexpr const char* dangling = "'E' e 'OU' nao podem aparecer no fim !";
constexpr const char* noEarlierSelected =
    "Voce deve selecionar a pesquisa de interesse posicionando o cursor do mouse no item "
    "correspondente da janela  'PESQUISA ANTERIOR' e pressionando o seu botao 1!";

bool isOperator(const std::string& item)
{
    return item == connectiveItem(Connective::And) || item == connectiveItem(Connective::Or);
}

Refusal warning(const char* text, std::string_view caption)
{
    return Warning{text, std::string(caption)};
}

// The limits an item may not push the line past, first the item's own.
Refusal limitRefusal(const std::vector<std::string>& items, const std::string& line,
                     const std::string& item, std::size_t itemLimit, std::string_view caption)
{
    if (item.size() > itemLimit)
        return warning("O item nao pode ter mais de 79 caracteres !", caption);
    if (items.size() >= maxCommandItems)
        return warning("Limite de 100 itens na linha de comando alcancado !", caption);
    const std::string joined = line + item;
    if (joined.size() > maxCommandLineLength)
        return warning("A linha de comando nao pode ter mais de 999 caracteres !", caption);
    if (commandTokens(joined, maxCommandTokens + 1).size() > maxCommandTokens)
        return warning("A linha de comando nao pode ter mais de 300 termos !", caption);
    return std::nullopt;
}


}  // namespace

std::string_view connectiveItem(Connective connective)
{
    return connective == Connective::And ? " E " : " OU ";
}

std::string CommandItems::line() const
{
    std::string joined;
    for (const auto& item : items_)
        joined += item;
    return joined;
}

Refusal CommandItems::removeLast()
{
    if (items_.empty())
        return warning("Nao existe nenhum item na linha de comando !", "Retirar");
    items_.pop_back();
    return std::nullopt;
}

bool CommandItems::endsWithOperand() const
{
    return !items_.empty() && !isOperator(items_.back());
}

Refusal CommandItems::append(std::string item, std::string_view caption)
{
    if (auto refusal = limitRefusal(items_, line(), item, itemLimit_, caption))
        return refusal;
    items_.push_back(std::move(item));
    return std::nullopt;
}

Refusal CommandItems::incompleteRefusal(std::string_view emptyText) const
{
    if (items_.empty())
        return Warning{std::string(emptyText), incomplete};
    if (isOperator(items_.back()))
        return warning(dangling, incomplete);
    return std::nullopt;
}

Refusal CommandItems::appendEarlierSearch(std::optional<std::int32_t> searchNumber)
{
    if (!searchNumber)
        return warning(noEarlierSelected, earlierSearch);
    return append("[" + std::to_string(*searchNumber) + "]", adding);
}

Refusal ParagraphCommandLine::appendPendingOperator(Connective connective)
{
    if (!endsWithOperand())
        return std::nullopt;
    return append(std::string(connectiveItem(connective)), adding);
}

Refusal ParagraphCommandLine::addWord(const WordOperand& operand, Connective connective)
{
    if (auto refusal = appendPendingOperator(connective))
        return refusal;
    if (operand.word.empty())
        return warning(emptyOperand, adding);
    if (operand.limited && !operand.paragraph)
        return warning("Voce deve selecionar o paragrafo de interesse posicionando o cursor do "
                       "mouse no item correspondente da janela  'PARAGRAFOS' e pressionando o "
                       "seu botao 1!",
                       "Adicionando Paragrafos");
    std::string item = operand.negated ? "NAO " + operand.word : operand.word;
    if (operand.substring)
        item += '$';
    if (operand.limited)
        item += " #" + *operand.paragraph + "#";
    return append(std::move(item), adding);
}

Refusal ParagraphCommandLine::addEarlierSearch(std::optional<std::int32_t> searchNumber,
                                               Connective connective)
{
    if (auto refusal = appendPendingOperator(connective))
        return refusal;
    return appendEarlierSearch(searchNumber);
}

Refusal ParagraphCommandLine::checkComplete() const
{
    return incompleteRefusal(
        "A sua linha de comando esta vazia!\nUtilize o botao ADICIONAR para que o seu item "
        "seja\ncolocado na linha de comando.\nCaso deseje cancelar a pesquisa pressione o botao "
        "CANCELA.");
}

const std::array<FieldOperatorText, 6>& fieldOperators()
{
    static const std::array<FieldOperatorText, 6> table{{
        {FieldOperator::Greater, ">", " >  "},
        {FieldOperator::Less, "<", " <  "},
        {FieldOperator::Equal, "=", " =  "},
        {FieldOperator::GreaterEqual, ">=", " >= "},
        {FieldOperator::LessEqual, "<=", " <= "},
        {FieldOperator::Different, "<>", " <> "},
    }};
    return table;
}

std::string fieldLabel(std::string_view fieldName)
{
    std::string label(fieldName);
    if (auto colon = label.find(':'); colon != std::string::npos)
        label[colon] = ' ';
    return label;
}

Refusal ConditionCommandLine::appendCondition(bool selected, const char* noneSelected,
                                              std::string_view operand, std::string item)
{
    if (endsWithOperand())
        return warning(twoOperands, adding);
    if (!selected)
        return warning(noneSelected, adding);
    if (operand.empty())
        return warning(emptyOperand, adding);
    return append(std::move(item), adding);
}

Refusal ConditionCommandLine::addConnective(Connective connective)
{
    if (!endsWithOperand())
        return warning("'E' e 'OU' so pode aparecer entre operandos!", "Operador E");
    return append(std::string(connectiveItem(connective)), "Operador E");
}

Refusal ConditionCommandLine::checkComplete() const
{
    return incompleteRefusal(
        "A sua linha de comando esta vazia!Caso deseje cancelar a pesquisa pressione o botao "
        "CANCELA.");
}

Refusal FieldCommandLine::addCondition(const std::optional<std::string>& fieldName,
                                       FieldOperator op, std::string_view operand)
{
    // The evaluator reads a condition as three tokens; a blank would split the value.
    if (fieldName && !endsWithOperand() && std::ranges::any_of(operand, isBlank))
        return warning(noBlanks, operands);
    const auto& texts = fieldOperators();
    auto found = std::ranges::find(texts, op, &FieldOperatorText::op);
    return appendCondition(fieldName.has_value(), "Nenhum campo formatado foi selecionado!",
                           operand,
                           fieldName ? fieldLabel(*fieldName) + found->item + std::string(operand)
                                     : std::string());
}

Refusal FieldCommandLine::addEarlierSearch(std::optional<std::int32_t> searchNumber)
{
    if (endsWithOperand())
        return warning(twoOperands, adding);
    return appendEarlierSearch(searchNumber);
}

OperandText paragraphOperand(std::string_view typed)
{
    OperandText result{foldWord(typed), std::nullopt};
    if (auto blank = std::ranges::find_if(result.text, isBlank); blank != result.text.end()) {
        result.text.erase(blank, result.text.end());
        result.warning = warning(noBlanks, operands);
    }
    return result;
}

std::string fieldOperand(std::string_view typed)
{
    return capitals1252(typed);
}

Refusal firstSearchRefusal(std::int32_t searchCount)
{
    if (searchCount == 1)
        return warning("Esta e' a primeira pesquisa !", earlierSearch);
    return std::nullopt;
}

Refusal emptyHistoryWarning(std::size_t listed)
{
    if (listed == 0)
        return warning("Nao existe nenhuma pesquisa anterior para essa base !", "Tavu");
    return std::nullopt;
}

Written recordCommandLine(const Session& session, std::string_view directory,
                          std::string_view line)
{
    if (Written written = writeCommandLine(session, line); !written)
        return written;
    return appendHistory(session, session.app.searchCount, directory, line);
}

}  // namespace tavu
