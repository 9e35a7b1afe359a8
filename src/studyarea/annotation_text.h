#pragma once

#include "platform/drive_map.h"
#include "studyarea/study_area.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavu {

inline constexpr int maxAnnotationWindows = 5;
inline constexpr const char* annotationCaption = "Tavu - Anotacao";
inline constexpr const char* annotationLimitMessage =
    "So e' possivel mostrar 5 textos simultaneamente !";

// The lines of a text read whole, found in it as they are shown: the text
// is kept as one buffer with the start of every 64th line, so a line costs
// nothing kept of its own. CR LF and LF end a line; a line never carries its
// line end.
class TextLines {
public:
    explicit TextLines(std::string text);

    std::size_t size() const { return count_; }
    std::string_view operator[](std::size_t line) const;

private:
    static constexpr std::size_t stride = 64;

    std::string text_;
    std::size_t count_ = 0;
    std::vector<std::size_t> starts_;  // of lines 0, stride, 2 stride, ...
};

// The text of an ANOTACAO theme: its full file name (the window's title)
// and its lines, read whole.
struct AnnotationText {
    std::string fileName;
    TextLines lines;
};

// The theme's file in the study area's directory; nothing when it cannot
// be opened.
std::optional<AnnotationText> readAnnotation(const DriveMap& drives, const StudyArea& area,
                                             const Theme& theme);
// What is told when it cannot be opened.
std::string annotationMissingMessage(const std::string& fileName);

// Where an annotation window stands in its text: the first line shown, kept
// between 0 and the number of lines.
class AnnotationScroll {
public:
    enum class Step { LineUp, LineDown, PageUp, PageDown, Thumb, Top, Bottom };

    explicit AnnotationScroll(int lineCount) : lines_(lineCount) {}

    int firstLine() const { return first_; }
    int lineCount() const { return lines_; }
    // A page is as many whole lines as the client height holds. True when
    // the first line shown changed (the window then repaints).
    bool scroll(Step step, int clientHeight, int lineHeight, int thumb = 0);
    // The top of the text's box: one line height below the client's top at
    // the start, `firstLine` lines higher once scrolled.
    int textTop(int lineHeight) const { return (1 - first_) * lineHeight; }

private:
    int lines_;
    int first_ = 0;
};

}  // namespace tavu
