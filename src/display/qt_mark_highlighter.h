#pragma once

#include "display/search_marks.h"

#include <QSyntaxHighlighter>
#include <cstddef>
#include <vector>

class QTextDocument;

namespace tavu {

// Lays a search's marks over a document's text as formats of its lines,
// leaving the text as it is: every mark on a yellow ground, the current one
// on orange. Each line looks up its own marks as it is laid out, so a
// document of many lines and marks shows at once.
class MarkHighlighter : public QSyntaxHighlighter {
public:
    explicit MarkHighlighter(QTextDocument* document);

    // The marks of the text the document is about to take, in reading order:
    // the text laid out next is marked with them.
    void setMarks(std::vector<TextMark> marks);
    // The current mark, from 0, or -1 for none.
    void setCurrent(int current);

    const std::vector<TextMark>& marks() const { return marks_; }
    int current() const { return current_; }

protected:
    void highlightBlock(const QString& text) override;

private:
    void rehighlightMark(int mark);

    std::vector<TextMark> marks_;
    // The first mark of each line, and one past the last line's marks.
    std::vector<std::size_t> firstOfLine_;
    int current_ = -1;
};

}  // namespace tavu
