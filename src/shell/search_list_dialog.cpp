#include "shell/search_list_dialog.h"

#include "platform/qt_controls.h"
#include "platform/qt_text.h"
#include "session/session.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tavu {

SearchListDialog::SearchListDialog(Session& session, QWidget* owner)
    : DialogBase(owner, "Pesquisas"), searches_(storedSearches(session))
{
    list_ = new QTreeWidget(this);
    list_->setObjectName("Pesquisas");
    list_->setRootIsDecorated(false);
    list_->setHeaderLabels({"Numero", "Tipo", "Base/Tabela", "Pesquisa", "Documentos"});
    for (const StoredSearch& search : searches_) {
        auto* item = new QTreeWidgetItem(list_);
        item->setText(0, QString::number(search.number));
        item->setText(1, toQt(storedKindName(search.kind)));
        item->setText(2, toQt(search.place));
        item->setText(3, toQt(search.label));
        item->setText(4, search.count ? QString::number(*search.count) : QString());
        item->setTextAlignment(0, Qt::AlignRight);
        item->setTextAlignment(4, Qt::AlignRight);
    }
    for (int column = 0; column < list_->columnCount(); ++column)
        list_->resizeColumnToContents(column);
    if (!searches_.empty())
        list_->setCurrentItem(list_->topLevelItem(static_cast<int>(searches_.size()) - 1));

    auto* show = makeButton(this, "Exibe");
    auto* back = makeButton(this, "Volta");
    show->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addLayout(buttonRow({show, back}));
    setMinimumWidth(640);
    list_->setFocus();

    connect(show, &QPushButton::clicked, this, &SearchListDialog::confirm);
    connect(list_, &QTreeWidget::itemDoubleClicked, this, &SearchListDialog::confirm);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
}

void SearchListDialog::confirm()
{
    const int row = list_->indexOfTopLevelItem(list_->currentItem());
    if (row < 0)
        return;
    chosen_ = searches_[static_cast<std::size_t>(row)].number;
    accept();
}

}  // namespace tavu
