#include "shell/show_search_dialog.h"

#include "platform/qt_controls.h"
#include "results/search_protocol.h"
#include "session/session.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tavu {

ShowSearchDialog::ShowSearchDialog(Session& session, QWidget* owner)
    : DialogBase(owner, "Exibir"), session_(session)
{
    constexpr const char* prompt = "Informe qual a pesquisa :";
    searches_ = makeList(this, prompt);
    auto* ok = makeButton(this, "OK");
    auto* cancel = makeButton(this, "Cancela");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(prompt, this));
    layout->addWidget(searches_);
    auto* buttons = buttonRow({ok, cancel});
    layout->addLayout(buttons);
    setMinimumWidth(420);

    fillList(searches_, loadHistory(session_, handle()));
    searches_->setFocus();

    confirmWith(ok, searches_);
    connect(ok, &QPushButton::clicked, this, &ShowSearchDialog::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void ShowSearchDialog::confirm()
{
    int row = selectedRow(searches_);
    if (row < 0) {
        reject();
        return;
    }
    session_.app.shownSearchPosition = row;
    accept();
}

}  // namespace tavu
