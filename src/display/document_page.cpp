#include "display/document_page.h"

#include "results/search_protocol.h"
#include "session/base_catalogue.h"
#include "session/session.h"

namespace tavu {

std::optional<DocumentPage> documentPage(Session& session, std::int32_t searchNumber,
                                         std::int32_t position)
{
    auto result = findResult(session, searchNumber);
    if (!result || position < 1 || static_cast<std::size_t>(position) > result->numbers.size())
        return std::nullopt;
    const std::string code = codeOfDirectory(result->text1);
    DocumentPage page;
    page.title = documentWindowTitle(searchNumber, code, position,
                                     static_cast<std::int32_t>(result->numbers.size()));
    auto base = readBaseDescriptor(session.drives, driveOfDirectory(result->text1), code);
    if (!base)
        return page;  // the title, over an empty text
    DocumentFiles files(session.drives, *base);
    page.document = showDocumentLines(files, *base,
                                      result->numbers[static_cast<std::size_t>(position - 1)]);
    page.marks = markDocument(*base, page.document, searchMarks(session, *base, searchNumber));
    return page;
}

std::string pageText(const DocumentPage& page, std::string_view lineEnd, std::string_view open,
                     std::string_view close)
{
    return page.title + std::string(lineEnd) +
           joinLines(markedLines(page.document.lines, page.marks, open, close), lineEnd);
}

std::string markCountText(std::size_t marks)
{
    return marks == 1 ? "1 lugar marcado neste documento"
                      : std::to_string(marks) + " lugares marcados neste documento";
}

}  // namespace tavu
