#include "studyarea/theme_choice_dialog.h"

#include "platform/qt_controls.h"
#include "session/session.h"
#include "studyarea/qt_line_names_model.h"
#include "studyarea/theme_choice.h"

#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

namespace tavu {

namespace {

constexpr const char* listLabel = "Escolha os temas :";

}  // namespace

ThemeChoiceDialog::ThemeChoiceDialog(LineNames names, QWidget* owner)
    : DialogBase(owner, "Temas")
{
    themes_ = makeList<QListView>(this, listLabel);
    themes_->setSelectionMode(QAbstractItemView::MultiSelection);
    (new LineNamesModel(themes_))->show(std::move(names));
    drawAtOnce_ = new QCheckBox("Desenha automaticamente os temas", this);
    drawAtOnce_->setObjectName(drawAtOnce_->text());
    auto* ok = makeButton(this, "OK");
    confirmWith(ok);
    auto* cancel = makeButton(this, "Cancela");

    auto* column = new QVBoxLayout(this);
    column->addWidget(new QLabel(QString::fromLatin1(listLabel), this));
    column->addWidget(themes_);
    column->addWidget(drawAtOnce_);
    column->addLayout(buttonRow({ok, cancel}));
    themes_->setMinimumWidth(300);

    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

std::vector<int> ThemeChoiceDialog::selectedPositions() const
{
    std::vector<int> positions;
    for (const QModelIndex& line : themes_->selectionModel()->selectedRows())
        positions.push_back(line.row());
    std::ranges::sort(positions);
    return positions;
}

bool ThemeChoiceDialog::drawAtOnce() const
{
    return drawAtOnce_->isChecked();
}

std::optional<ThemeSelection> askForThemes(Session& session, const StudyArea& area)
{
    const auto names = listThemes(session.drives, area);
    if (!names)
        return std::nullopt;
    ThemeChoiceDialog dialog(std::move(*names), widgetOf(session.app.mainWindow));
    if (session.ui.runDialog(dialog) != QDialog::Accepted)
        return std::nullopt;
    return ThemeSelection{dialog.selectedPositions(), dialog.drawAtOnce()};
}

}  // namespace tavu
