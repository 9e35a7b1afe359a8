#include "studyarea/theme_priority_dialog.h"

#include "platform/qt_controls.h"
#include "platform/qt_text.h"

#include <QGridLayout>
#include <QLabel>
#include <QScrollBar>

namespace tavu {

namespace {

constexpr const char* listLabel = "Temas";
constexpr const char* nameLabel = "Tema";
constexpr const char* priorityLabel = "Prioridade";

}  // namespace

ThemePriorityDialog::ThemePriorityDialog(std::vector<ChosenTheme>& themes, QWidget* owner)
    : DialogBase(owner, "Prioriza Temas"), form_(themes)
{
    themes_ = makeList(this, listLabel);
    for (const std::string& line : form_.lines())
        themes_->addItem(toQt(line));
    name_ = new QLineEdit(this);
    name_->setObjectName(nameLabel);
    name_->setReadOnly(true);
    priority_ = new QLineEdit(this);
    priority_->setObjectName(priorityLabel);
    // Only the arrows count: the bar stays in the middle of a range of three.
    arrows_ = new QScrollBar(Qt::Vertical, this);
    arrows_->setObjectName("Setas");
    arrows_->setRange(0, 2);
    arrows_->setValue(1);
    arrows_->setFixedHeight(priority_->sizeHint().height());
    apply_ = makeButton(this, "Aplique");
    auto* ok = makeButton(this, "OK");
    confirmWith(ok);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(listLabel, this), 0, 0, 1, 3);
    grid->addWidget(themes_, 1, 0, 1, 3);
    grid->addWidget(new QLabel(nameLabel, this), 2, 0);
    grid->addWidget(name_, 2, 1, 1, 2);
    grid->addWidget(new QLabel(priorityLabel, this), 3, 0);
    grid->addWidget(priority_, 3, 1);
    grid->addWidget(arrows_, 3, 2);
    grid->addLayout(buttonRow({apply_, ok}), 4, 0, 1, 3);
    themes_->setMinimumWidth(300);
    showForm();

    connect(themes_, &QListWidget::itemSelectionChanged, this, [this] {
        const int row = selectedRow(themes_);
        if (row >= 0)
            form_.select(static_cast<std::size_t>(row));
        showForm();
    });
    connect(priority_, &QLineEdit::textEdited, this,
            [this](const QString& text) { form_.typePriority(fromQt(text)); });
    connect(arrows_, &QScrollBar::actionTriggered, this, &ThemePriorityDialog::arrow);
    connect(apply_, &QPushButton::clicked, this, [this] {
        form_.apply();
        showForm();
    });
    connect(ok, &QPushButton::clicked, this, &ThemePriorityDialog::confirm);
}

void ThemePriorityDialog::arrow(int action)
{
    // The up arrow of a vertical bar steps towards its minimum.
    if (action == QAbstractSlider::SliderSingleStepSub)
        form_.scrollUp();
    else if (action == QAbstractSlider::SliderSingleStepAdd)
        form_.scrollDown();
    arrows_->setSliderPosition(1);
    showForm();
}

void ThemePriorityDialog::showForm()
{
    const auto& lines = form_.lines();
    for (int row = 0; row < themes_->count(); ++row)
        themes_->item(row)->setText(toQt(lines[static_cast<std::size_t>(row)]));
    name_->setText(toQt(form_.nameField()));
    priority_->setText(toQt(form_.priorityField()));
    arrows_->setEnabled(form_.scrollEnabled());
    apply_->setEnabled(form_.applyEnabled());
}

void ThemePriorityDialog::confirm()
{
    done(form_.confirm() ? 1 : 0);
}

void ThemePriorityDialog::reject()
{
    confirm();
}

}  // namespace tavu
