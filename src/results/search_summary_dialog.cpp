/*
 * Puts the counts of a finished search before the user and asks whether to open its result.
 * showSummary calls showSearchSummary, which reads the partial counts back from respar.tmp, builds
 * the dialog from them and turns the chosen button into a bool. The writer of that file must have
 * closed it by then, and since showSummary removes it afterwards, the rows can be shown only once.
 */
#include "results/search_summary_dialog.h"

#include "platform/qt_controls.h"
#include "session/session.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

namespace tavu {

namespace {

constexpr const char* totalLabel = "Documentos Recuperados:";

// The caption doubles as the object name, so a button can be looked up by the text it shows.
QPushButton* button(QWidget* parent, const char* text)
{
    auto* b = new QPushButton(QString::fromLatin1(text), parent);
    b->setObjectName(QString::fromLatin1(text));
    return b;
}

// The list as wide as its longest row, so that long spatial and SQL labels
// show whole, but never wider than the screen leaves room for.
void fitLongestRow(QListWidget* rows)
{
    const QFontMetrics metrics(rows->font());
    int longest = 0;
    for (int i = 0; i < rows->count(); ++i)
        longest = std::max(longest, metrics.horizontalAdvance(rows->item(i)->text()));
    // Frame on both sides, the width of a vertical scroll bar whether or not one shows, and two
    // average characters of slack. With 8 px characters, a 1 px frame and a 16 px bar that is 2 +
    // 16 + 16 = 34 px beyond the longest row.
    const int chrome = 2 * rows->frameWidth() +
                       rows->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, rows) +
                       2 * metrics.averageCharWidth();
    int room = longest + chrome;
    if (const QScreen* screen = rows->screen())
        // The dialog's own frame and margins take some of the screen too.
        room = std::min(room, screen->availableSize().width() - 6 * metrics.height());
    rows->setMinimumWidth(room);
}

}  // namespace

SearchSummaryDialog::SearchSummaryDialog(QWidget* owner, const std::vector<PartialItem>& partials,
                                         std::int32_t total)
    : DialogBase(owner, "Resultado da Pesquisa")
{
    // The counts are right-aligned in ten columns; only a fixed pitch keeps them in line.
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);

    rows_ = new QListWidget(this);
    rows_->setObjectName(QStringLiteral("Resultado"));
    rows_->setFont(fixed);
    for (const auto& item : partials)
        rows_->addItem(toQt(summaryRow(item)));

    auto* label = new QLabel(QString::fromLatin1(totalLabel), this);
    total_ = new QLineEdit(toQt(formatCount(total)), this);
    total_->setObjectName(QString::fromLatin1(totalLabel));
    total_->setReadOnly(true);
    total_->setFont(fixed);
    label->setBuddy(total_);

    QPushButton* show = button(this, "Exibe");
    QPushButton* back = button(this, "Volta");
    show->setDefault(true);
    connect(show, &QPushButton::clicked, this, &QDialog::accept);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);

    // Has to follow the filling of the list and its setFont, because it measures both.
    fitLongestRow(rows_);

    auto* totalRow = new QHBoxLayout;
    totalRow->addWidget(label);
    totalRow->addWidget(total_);
    auto* buttons = buttonRow({show, back});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(rows_);
    layout->addLayout(totalRow);
    layout->addLayout(buttons);
}

bool showSearchSummary(Session& session, std::int32_t total)
{
    SearchSummaryDialog dialog(widgetOf(session.app.mainWindow), readPartials(session), total);
    return session.ui.runDialog(dialog) == QDialog::Accepted;
}

bool showSummary(Session& session, std::int32_t count)
{
    const bool show = showSearchSummary(session, count);
    // Runs on either answer; the dialog copied the rows when it was built, so nothing reads the
    // file any more.
    session.removeWorkFile(workfile::partials);
    return show;
}

}  // namespace tavu
