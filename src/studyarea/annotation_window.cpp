#include "studyarea/annotation_window.h"

#include "platform/qt_controls.h"
#include "platform/qt_dialog.h"
#include "platform/qt_text.h"
#include "session/session.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

namespace tavu {

AnnotationWindow::AnnotationWindow(Session& session, AnnotationText text, QWidget* owner)
    : QWidget(owner, Qt::Window),
      session_(session),
      text_(std::move(text)),
      scroll_(int(text_.lines.size())),
      bar_(new QScrollBar(Qt::Vertical, this))
{
    setObjectName("Anota");
    ownByWindow(this, owner);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(toQt(text_.fileName));
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, Qt::white);
    setPalette(background);
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    const QFontMetrics metrics(font());
    charWidth_ = std::max(1, metrics.averageCharWidth());
    lineHeight_ = std::max(1, metrics.height() + metrics.leading());
    bar_->setRange(0, scroll_.lineCount());
    bar_->setValue(0);
    connect(bar_, &QScrollBar::actionTriggered, this, &AnnotationWindow::scrollAction);
    resize(640, 480);
    ++session_.openAnnotationWindows;
}

AnnotationWindow::~AnnotationWindow()
{
    --session_.openAnnotationWindows;
}

void AnnotationWindow::resizeEvent(QResizeEvent*)
{
    const int width = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    bar_->setGeometry(this->width() - width, 0, width, height());
    bar_->setPageStep(std::max(1, height() / lineHeight_));
    setFocus();
}

void AnnotationWindow::scrollAction(int action)
{
    using Step = AnnotationScroll::Step;
    Step step = Step::Thumb;
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub: step = Step::LineUp; break;
    case QAbstractSlider::SliderSingleStepAdd: step = Step::LineDown; break;
    case QAbstractSlider::SliderPageStepSub: step = Step::PageUp; break;
    case QAbstractSlider::SliderPageStepAdd: step = Step::PageDown; break;
    case QAbstractSlider::SliderToMinimum: step = Step::Top; break;
    case QAbstractSlider::SliderToMaximum: step = Step::Bottom; break;
    default: break;
    }
    const bool moved = scroll_.scroll(step, height(), lineHeight_, bar_->sliderPosition());
    bar_->setSliderPosition(scroll_.firstLine());
    if (moved)
        update();
}

void AnnotationWindow::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(Qt::black);
    const QFontMetrics metrics(font());
    const int top = scroll_.textTop(lineHeight_);
    const QRect area = event->rect();
    for (int k = std::max(0, (area.top() - top) / lineHeight_ - 1);
         k < int(text_.lines.size()); ++k) {
        const int y = top + k * lineHeight_;
        if (y > area.bottom())
            break;
        painter.drawText(charWidth_, y + metrics.leading() + metrics.ascent(),
                         toQt(text_.lines[std::size_t(k)]));
    }
}

AnnotationWindow* openAnnotation(Session& session, const StudyArea& area, const Theme& theme)
{
    if (session.openAnnotationWindows >= maxAnnotationWindows) {
        session.ui.message(session.app.mainWindow, annotationLimitMessage, annotationCaption,
                           Icon::Stop, Buttons::Ok);
        return nullptr;
    }
    auto text = readAnnotation(session.drives, area, theme);
    if (!text) {
        session.ui.message(session.app.mainWindow,
                           annotationMissingMessage(studyAreaFile(area, theme.file)),
                           annotationCaption, Icon::Stop, Buttons::Ok);
        return nullptr;
    }
    auto* window =
        new AnnotationWindow(session, std::move(*text), widgetOf(session.app.mainWindow));
    window->show();
    return window;
}

}  // namespace tavu
