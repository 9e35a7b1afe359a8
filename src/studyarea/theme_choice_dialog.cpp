#include "studyarea/theme_choice_dialog.h"

#include "platform/qt_controls.h"
#include "session/session.h"
#include "studyarea/theme_choice.h"

#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

namespace tavu {

namespace {

constexpr const char* listLabel = "Escolha os temas :";

}  // namespace

ThemeChoiceDialog::ThemeChoiceDialog(const std::vector<std::string>& names, QWidget* owner)
    : DialogBase(owner, "Temas")
{
    themes_ = makeList(this, listLabel);
    themes_->setSelectionMode(QAbstractItemView::MultiSelection);
    fillList(themes_, names);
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
    for (const QListWidgetItem* item : themes_->selectedItems())
        positions.push_back(themes_->row(item));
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
    ThemeChoiceDialog dialog(names->shown(), widgetOf(session.app.mainWindow));
    if (session.ui.runDialog(dialog) != QDialog::Accepted)
        return std::nullopt;
    return ThemeSelection{dialog.selectedPositions(), dialog.drawAtOnce()};
}

}  // namespace tavu
