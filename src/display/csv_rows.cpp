#include "display/csv_rows.h"

#include "display/document_text.h"
#include "display/table_rows.h"
#include "session/base_entry.h"
#include "session/result_window_slot.h"

namespace tavu {

namespace {

// splitRow's form of an empty value.
constexpr std::string_view emptyValue = "  ";

// A fixed-width value as a spreadsheet wants it: numbers stand right-aligned
// in their columns, texts left-aligned.
std::string withoutBlanksAround(std::string_view text)
{
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos)
        return {};
    return std::string(text.substr(start, text.find_last_not_of(' ') + 1 - start));
}

void appendField(std::string& out, std::string_view field)
{
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
        out += field;
        return;
    }
    out += '"';
    for (char c : field) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

}  // namespace

std::string csvRecord(const std::vector<std::string>& fields)
{
    std::string out;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out += ',';
        appendField(out, fields[i]);
    }
    out += "\r\n";
    return out;
}

std::string documentCsvHeader(const BaseEntry& base)
{
    std::vector<std::string> fields{"Documento"};
    for (std::size_t i = 0; i < base.fields.size(); ++i)
        fields.push_back(withoutBlanksAround(fieldLabel(base, i)));
    fields.emplace_back("Texto");
    return csvRecord(fields);
}

std::string documentCsvRow(const BaseEntry& base, std::int32_t document, std::string_view record,
                           const std::vector<DocumentLine>& lines)
{
    std::vector<std::string> fields{std::to_string(document)};
    for (const FormattedField& field : base.fields)
        fields.push_back(withoutBlanksAround(fieldValue(field, record)));
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text += '\n';
        text += lines[i].text;
    }
    fields.push_back(std::move(text));
    return csvRecord(fields);
}

std::string tableCsvHeader(const std::vector<TableColumn>& columns)
{
    std::vector<std::string> names;
    for (const TableColumn& column : columns)
        names.push_back(column.name);
    return csvRecord(names);
}

std::string tableCsvRow(std::string_view line, std::size_t columnCount)
{
    std::vector<std::string> values = splitRow(line, columnCount);
    for (std::string& value : values)
        if (value == emptyValue)
            value.clear();
    return csvRecord(values);
}

}  // namespace tavu
