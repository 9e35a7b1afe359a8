#include "studyarea/annotation_text.h"

#include "platform/text_reader.h"

#include <algorithm>

namespace tavu {

TextLines::TextLines(std::string text) : text_(std::move(text))
{
    for (std::size_t at = 0; at < text_.size(); ++count_) {
        if (count_ % stride == 0)
            starts_.push_back(at);
        const std::size_t end = text_.find('\n', at);
        at = end == std::string::npos ? text_.size() : end + 1;
    }
}

std::string_view TextLines::operator[](std::size_t line) const
{
    const std::string_view text(text_);
    std::size_t at = starts_[line / stride];
    for (std::size_t k = line % stride; k > 0; --k)
        at = text.find('\n', at) + 1;
    std::size_t end = std::min(text.find('\n', at), text.size());
    if (end > at && text[end - 1] == '\r')
        --end;
    return text.substr(at, end - at);
}

std::optional<AnnotationText> readAnnotation(const DriveMap& drives, const StudyArea& area,
                                             const Theme& theme)
{
    std::string fileName = studyAreaFile(area, theme.file);
    auto file = TextReader::open(drives, fileName);
    if (!file)
        return std::nullopt;
    return AnnotationText{std::move(fileName), TextLines(std::move(*file).takeRest())};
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
