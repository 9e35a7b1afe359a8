#include "textsearch/paragraph_search_dialog.h"

#include "platform/qt_controls.h"
#include "results/search_protocol.h"
#include "session/session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

namespace tavu {

ParagraphSearchDialog::ParagraphSearchDialog(Session& session, QWidget* owner)
    : SearchDialogBase(session, owner, "Pesquisa em Paragrafos"),
      index_(session.drives, session.app.currentBase->drive, session.app.currentBase->code)
{
    wordMode_ = makeLabelled<QRadioButton>(this, "Palavra");
    earlierMode_ = makeLabelled<QRadioButton>(this, "Pesquisa Anterior");

    QGroupBox* wordGroup = makeGroup("Pesquisa por Palavra");
    operand_ = new QLineEdit(wordGroup);
    operand_->setObjectName("Operando");
    substring_ = makeLabelled<QCheckBox>(wordGroup, "Substring");
    words_ = makeList(wordGroup, "Palavras do Dicionario");
    words_->setSortingEnabled(true);
    paragraphs_ = makeList(wordGroup, "Paragrafos");
    limited_ = makeLabelled<QCheckBox>(wordGroup, "Limita Por Paragrafo");
    listWords_ = makeLabelled<QCheckBox>(wordGroup, "Lista Dicionarios");

    QGroupBox* earlierGroup = makeGroup("Pesquisa Anterior");
    earlier_ = makeList(earlierGroup, "Pesquisas Anteriores");

    QGroupBox* lineGroup = makeGroup("Linha de Comando");
    commandLine_ = makeList(lineGroup, "Linha de Comando");
    auto* add = makeButton(lineGroup, "Adicionar");
    auto* remove = makeButton(lineGroup, "Remover");
    negated_ = makeLabelled<QCheckBox>(lineGroup, "Negativa");
    operator_ = new QComboBox(lineGroup);
    operator_->setObjectName("Operador");

    auto* ok = makeButton(this, "OK");
    auto* cancel = makeButton(this, "Cancelar");

    auto* kind = new QHBoxLayout;
    kind->addWidget(new QLabel("Tipo do Item  de Pesquisa: ", this));
    kind->addWidget(wordMode_);
    kind->addWidget(earlierMode_);
    kind->addStretch();

    auto* wordLayout = new QGridLayout(wordGroup);
    wordLayout->addWidget(operand_, 0, 0);
    wordLayout->addWidget(substring_, 0, 1);
    wordLayout->addWidget(new QLabel("Palavras do Dicionario", wordGroup), 1, 0);
    wordLayout->addWidget(new QLabel("Paragrafos", wordGroup), 1, 1);
    wordLayout->addWidget(words_, 2, 0);
    wordLayout->addWidget(paragraphs_, 2, 1);
    wordLayout->addWidget(limited_, 3, 1);
    wordLayout->addWidget(listWords_, 3, 0);

    auto* earlierLayout = new QVBoxLayout(earlierGroup);
    earlierLayout->addWidget(earlier_);

    auto* lineLayout = new QGridLayout(lineGroup);
    lineLayout->addWidget(commandLine_, 0, 0, 5, 1);
    lineLayout->addWidget(add, 0, 1);
    lineLayout->addWidget(remove, 1, 1);
    lineLayout->addWidget(negated_, 2, 1);
    lineLayout->addWidget(new QLabel("Operador", lineGroup), 3, 1);
    lineLayout->addWidget(operator_, 4, 1);

    auto* buttons = buttonRow({ok, cancel});

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(kind);
    layout->addWidget(wordGroup);
    layout->addWidget(earlierGroup);
    layout->addWidget(lineGroup);
    layout->addLayout(buttons);
    setMinimumWidth(520);

    wordMode_->setChecked(true);
    listWords_->setChecked(true);
    for (Connective connective : {Connective::And, Connective::Or})
        operator_->addItem(toQt(connectiveItem(connective)));
    operator_->setCurrentIndex(0);
    earlier_->setEnabled(false);
    fillList(paragraphs_, session_.app.currentBase->paragraphNames);
    clearSearchFiles(session_);
    operand_->setFocus();

    connect(operand_, &QLineEdit::textChanged, this, &ParagraphSearchDialog::operandChanged);
    connect(words_, &QListWidget::itemDoubleClicked, this, &ParagraphSearchDialog::wordCopied);
    connect(wordMode_, &QRadioButton::clicked, this, &ParagraphSearchDialog::wordModeChosen);
    connect(earlierMode_, &QRadioButton::clicked, this, &ParagraphSearchDialog::earlierModeChosen);
    connect(add, &QPushButton::clicked, this, &ParagraphSearchDialog::add);
    connect(remove, &QPushButton::clicked, this, [this] { removeItem(items_, commandLine_); });
    connect(ok, &QPushButton::clicked, this, [this] { confirmItems(items_, session_.app.currentBase->directory()); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void ParagraphSearchDialog::operandChanged(const QString& typed)
{
    OperandText operand = paragraphOperand(fromQt(typed));
    warn(operand.warning);
    const QString clean = toQt(operand.text);
    if (clean != typed) {
        // Putting the clean text back comes here again and lists its words.
        const int cursor = operand_->cursorPosition();
        operand_->setText(clean);
        operand_->setCursorPosition(std::min(cursor, static_cast<int>(clean.size())));
        operand_->setFocus();
        return;
    }
    words_->clear();
    if (!operand.text.empty() && listWords_->isChecked())
        fillList(words_, index_.listDictionaryWords(operand.text));
}

void ParagraphSearchDialog::wordCopied(QListWidgetItem* item)
{
    operand_->setText(item->text().section(QLatin1Char(' '), 0, 0));
}

void ParagraphSearchDialog::setWordControlsEnabled(bool on)
{
    for (QWidget* control : std::initializer_list<QWidget*>{operand_, substring_, words_,
                                                            paragraphs_, limited_, listWords_})
        control->setEnabled(on);
}

void ParagraphSearchDialog::wordModeChosen()
{
    earlier_->setEnabled(false);
    setWordControlsEnabled(true);
    operand_->setFocus();
}

void ParagraphSearchDialog::earlierModeChosen()
{
    if (refuseFirstSearch()) {
        wordMode_->setChecked(true);
        return;
    }
    operand_->clear();
    for (QCheckBox* box : {substring_, limited_, negated_, listWords_})
        box->setChecked(false);
    words_->clear();
    earlier_->setEnabled(true);
    setWordControlsEnabled(false);
    listEarlierSearches(earlier_);
}

void ParagraphSearchDialog::add()
{
    const Connective connective =
        operator_->currentIndex() == 1 ? Connective::Or : Connective::And;
    Refusal refusal;
    if (earlierMode_->isChecked()) {
        refusal = items_.addEarlierSearch(selectedSearch(earlier_), connective);
    } else {
        WordOperand operand{fromQt(operand_->text()), negated_->isChecked(),
                            substring_->isChecked(), limited_->isChecked(), std::nullopt};
        if (int row = selectedRow(paragraphs_); row >= 0)
            operand.paragraph = session_.app.currentBase->paragraphNames.at(row);
        refusal = items_.addWord(operand, connective);
        if (!refusal) {
            for (QCheckBox* box : {substring_, limited_, negated_})
                box->setChecked(false);
            operand_->clear();
            words_->clear();
            operand_->setFocus();
        }
    }
    showItems(commandLine_, items_, refusal);
}

}  // namespace tavu
