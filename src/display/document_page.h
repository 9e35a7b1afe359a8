#pragma once

#include "display/document_text.h"
#include "display/search_marks.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tavu {

struct Session;

// What the document window shows at one position of a search: its title,
// the document's lines and the places the search marks in them.
struct DocumentPage {
    std::string title;
    ShownDocument document;
    std::vector<TextMark> marks;
};

// The document at `position` (from 1) of search `searchNumber`, from the
// files of the search's base; nothing when the search has no such position
// (findResult warns of a search without documents); only the title when
// the base's descriptor cannot be read.
std::optional<DocumentPage> documentPage(Session& session, std::int32_t searchNumber,
                                         std::int32_t position);

// The page as text: the title, then the document's lines, each ending in
// `lineEnd`; with `open` and `close` around every mark.
std::string pageText(const DocumentPage& page, std::string_view lineEnd, std::string_view open,
                     std::string_view close);

// "%d lugares marcados neste documento" ("1 lugar marcado neste documento"),
// for the window's status line.
std::string markCountText(std::size_t marks);

}  // namespace tavu
