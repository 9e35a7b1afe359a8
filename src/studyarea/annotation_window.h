#pragma once

#include "studyarea/annotation_text.h"

#include <QWidget>

class QScrollBar;

namespace tavu {

struct Session;

// Opens the text of an ANOTACAO theme in a window of its own, owned by the
// main window. Refused with a message while five are open, and with one
// naming the file when it cannot be opened. The window opened, or null.
class AnnotationWindow;
AnnotationWindow* openAnnotation(Session& session, const StudyArea& area, const Theme& theme);

// One annotation window (class "Anota"): the whole text in the fixed-pitch
// font, scrolled by lines with the bar along its right edge.
class AnnotationWindow : public QWidget {
    Q_OBJECT
public:
    AnnotationWindow(Session& session, AnnotationText text, QWidget* owner);
    ~AnnotationWindow() override;

    const AnnotationText& text() const { return text_; }
    const AnnotationScroll& position() const { return scroll_; }
    QScrollBar* scrollBar() const { return bar_; }
    int lineHeight() const { return lineHeight_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void scrollAction(int action);

    Session& session_;
    AnnotationText text_;
    AnnotationScroll scroll_;
    QScrollBar* bar_;
    int charWidth_ = 1;
    int lineHeight_ = 1;
};

}  // namespace tavu
