#include "studyarea/annotation_text.h"

#include "platform/text_reader.h"

#include <algorithm>

namespace tavu {

std::optional<AnnotationText> readAnnotation(const DriveMap& drives, const StudyArea& area,
                                             const Theme& theme)
{
    AnnotationText text;
    text.fileName = studyAreaFile(area, theme.file);
    auto file = TextReader::open(drives, text.fileName);
    if (!file)
        return std::nullopt;
    std::string line;
    while (file->readLine(line, std::string::npos))
        text.lines.push_back(line);
    return text;
}

std::string annotationMissingMessage(const std::string& fileName)
{
    return "Nao foi possivel abrir o texto " + fileName + " !";
}

bool AnnotationScroll::scroll(Step step, int clientHeight, int lineHeight, int thumb)
{
    const int page = lineHeight > 0 ? clientHeight / lineHeight : 0;
    int first = first_;
    switch (step) {
    case Step::LineUp: first -= 1; break;
    case Step::LineDown: first += 1; break;
    case Step::PageUp: first -= page; break;
    case Step::PageDown: first += page; break;
    case Step::Thumb: first = thumb; break;
    case Step::Top: first = 0; break;
    case Step::Bottom: first = lines_; break;
    }
    first = std::clamp(first, 0, std::max(lines_, 0));
    if (first == first_)
        return false;
    first_ = first;
    return true;
}

}  // namespace tavu
