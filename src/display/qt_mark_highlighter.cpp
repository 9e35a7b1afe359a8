#include "display/qt_mark_highlighter.h"

#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>
#include <algorithm>
#include <utility>

namespace tavu {

namespace {

QTextCharFormat ground(const QColor& colour)
{
    QTextCharFormat format;
    format.setBackground(colour);
    return format;
}

}  // namespace

MarkHighlighter::MarkHighlighter(QTextDocument* document) : QSyntaxHighlighter(document) {}

void MarkHighlighter::setMarks(std::vector<TextMark> marks)
{
    marks_ = std::move(marks);
    current_ = -1;
    const std::size_t lines = marks_.empty() ? 0 : marks_.back().line + 1;
    firstOfLine_.assign(lines + 1, marks_.size());
    for (std::size_t i = marks_.size(); i-- > 0;)
        firstOfLine_[marks_[i].line] = i;
    for (std::size_t line = lines; line-- > 0;)
        firstOfLine_[line] = std::min(firstOfLine_[line], firstOfLine_[line + 1]);
}

void MarkHighlighter::setCurrent(int current)
{
    const int previous = std::exchange(current_, current);
    rehighlightMark(previous);
    rehighlightMark(current_);
}

void MarkHighlighter::rehighlightMark(int mark)
{
    if (mark < 0 || static_cast<std::size_t>(mark) >= marks_.size())
        return;
    const auto line = static_cast<int>(marks_[static_cast<std::size_t>(mark)].line);
    rehighlightBlock(document()->findBlockByNumber(line));
}

void MarkHighlighter::highlightBlock(const QString&)
{
    const int line = currentBlock().blockNumber();
    if (line < 0 || static_cast<std::size_t>(line) + 1 >= firstOfLine_.size())
        return;
    static const QTextCharFormat marked = ground(QColor(255, 230, 0));
    static const QTextCharFormat current = ground(QColor(255, 140, 0));
    for (std::size_t i = firstOfLine_[static_cast<std::size_t>(line)];
         i < firstOfLine_[static_cast<std::size_t>(line) + 1]; ++i) {
        const TextMark& mark = marks_[i];
        setFormat(static_cast<int>(mark.start), static_cast<int>(mark.length),
                  static_cast<int>(i) == current_ ? current : marked);
    }
}

}  // namespace tavu
