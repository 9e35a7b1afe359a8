#include "display/document_text.h"

#include "carto/coordinate_files.h"
#include "results/search_protocol.h"
#include "session/base_catalogue.h"
#include "session/session.h"

#include <algorithm>

namespace tavu {

namespace {

constexpr std::int64_t indexEntrySize = 6;  // .ipg: 32-bit text position, 16-bit line count

void cutLine(std::string& line)
{
    if (line.size() > viewerLineLimit)
        line.resize(viewerLineLimit);
}

}  // namespace

DocumentFiles::DocumentFiles(const DriveMap& drives, const BaseEntry& base)
    : recordLength_(base.recordLength),
      fmt_(drives.openFile(baseFile(base.drive, base.code, ".fmt"))),
      ipg_(drives.openFile(baseFile(base.drive, base.code, ".ipg"))),
      pgf_(drives.openFile(baseFile(base.drive, base.code, ".pgf")))
{
}

std::string DocumentFiles::record(std::int32_t document)
{
    std::string record(static_cast<std::size_t>(recordLength_), ' ');
    if (document < 1 || !fmt_.seek(std::int64_t{document - 1} * recordLength_) ||
        !fmt_.bytes(record.data(), record.size()))
        std::fill(record.begin(), record.end(), ' ');  // a short read leaves part of it behind
    std::replace(record.begin(), record.end(), '\0', ' ');
    return record;
}

std::vector<DocumentLine> DocumentFiles::lines(std::int32_t document)
{
    std::vector<DocumentLine> out;
    std::int32_t position = 0;
    std::int16_t count = 0;
    if (document < 1 || !ipg_.seek(std::int64_t{document - 1} * indexEntrySize) ||
        !ipg_.i32(position) || !ipg_.i16(count) || position < 1 || count < 1 ||
        !pgf_.seek(position - 1))
        return out;
    // Every line takes at least its two head bytes.
    out.reserve(static_cast<std::size_t>(std::min<std::int64_t>(count, pgf_.remaining() / 2)));
    for (int i = 0; i < count; ++i) {
        unsigned char head[2];
        if (!pgf_.bytes(reinterpret_cast<char*>(head), sizeof head))
            break;
        DocumentLine line{head[0], std::string(head[1], ' ')};
        if (!pgf_.bytes(line.text.data(), line.text.size()))
            break;
        out.push_back(std::move(line));
    }
    return out;
}

std::string_view fieldValue(const FormattedField& field, std::string_view record)
{
    return record.substr(static_cast<std::size_t>(field.first - 1),
                         static_cast<std::size_t>(field.width()));
}

const std::string& fieldLabel(const BaseEntry& base, std::size_t i)
{
    // An entry made without its descriptor lines has only the names.
    return i < base.fieldLabels.size() ? base.fieldLabels[i] : base.fields[i].name;
}

std::string fieldLine(const BaseEntry& base, std::size_t i, std::string_view record)
{
    return fieldLabel(base, i) + std::string(fieldValue(base.fields[i], record));
}

std::string placedLine(const DocumentLine& line)
{
    return std::string(static_cast<std::size_t>(std::max(line.column - 1, 0)), ' ') + line.text;
}

std::optional<Heading> matchHeading(const std::vector<std::string>& names, std::string_view line)
{
    const std::size_t start = std::min(line.find_first_not_of(' '), line.size());
    const std::size_t end = std::min(line.find(' ', start), line.size());
    const std::string_view word = line.substr(start, end - start);
    for (std::size_t k = 0; k < names.size(); ++k) {
        if (names[k].empty())
            continue;
        if (line == names[k])
            return Heading{k + 1, {}};
        if (word == names[k])
            return Heading{k + 1, line.substr(end)};
    }
    return std::nullopt;
}

ShownDocument showDocumentLines(DocumentFiles& files, const BaseEntry& base,
                                std::int32_t document)
{
    ShownDocument shown;
    shown.text = files.lines(document);
    const std::string record = files.record(document);
    shown.fieldLines = base.fields.size();
    shown.lines.reserve(shown.fieldLines + shown.text.size());
    for (std::size_t i = 0; i < base.fields.size(); ++i) {
        std::string line = fieldLine(base, i, record);
        cutLine(line);
        line.erase(line.find_last_not_of(' ') + 1);
        shown.lines.push_back(std::move(line));
    }
    for (const DocumentLine& textLine : shown.text) {
        std::string line = placedLine(textLine);
        cutLine(line);
        shown.lines.push_back(std::move(line));
    }
    return shown;
}

std::string joinLines(const std::vector<std::string>& lines, std::string_view lineEnd)
{
    std::size_t size = 0;
    for (const std::string& line : lines)
        size += line.size() + lineEnd.size();
    std::string text;
    text.reserve(size);
    for (const std::string& line : lines) {
        text += line;
        text += lineEnd;
    }
    return text;
}

std::string assembleDocument(const DriveMap& drives, char drive, const std::string& code,
                             std::int32_t document)
{
    auto base = readBaseDescriptor(drives, drive, code);
    if (!base)
        return {};
    DocumentFiles files(drives, *base);
    return joinLines(showDocumentLines(files, *base, document).lines, "\r\n");
}

std::string documentWindowTitle(std::int32_t searchNumber, std::string_view code,
                                std::int32_t position, std::int32_t count)
{
    return "Pesquisa: " + std::to_string(searchNumber) + "     Base: " + std::string(code) +
           "      Doc.: " + std::to_string(position) + " de " + std::to_string(count) + " ";
}

bool confirmSearchMedium(Session& session, std::int32_t searchNumber, WindowHandle owner)
{
    while (!checkSearchMedium(session, searchNumber)) {
        const std::string text = "Base inexistente nesta MIDIA.\nColoque a Base : " +
                                 capitalKey(session.mediumRequest.name);
        if (session.ui.message(owner, text, "Base Textual", Icon::Exclamation, Buttons::OkCancel) !=
            Answer::Ok)
            return false;
    }
    return true;
}

}  // namespace tavu
