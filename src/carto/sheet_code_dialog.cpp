#include "carto/sheet_code_dialog.h"

#include "carto/sheet_code.h"
#include "carto/spatial_search.h"
#include "platform/qt_controls.h"
#include "session/session.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QVBoxLayout>
#include <algorithm>

namespace tavu {

namespace {

constexpr const char* codeLabel = "Informe o codigo (1.000.000 ate 25.000) :";
constexpr const char* presetCode = "SF23VDIII4NE";

}  // namespace

SheetCodeDialog::SheetCodeDialog(Session& session, QWidget* owner)
    : DialogBase(owner, "Tavu - Pesquisa por Codigo")
    , session_(session)
{
    // Texts and background in the colour of the buttons.
    QPalette faces = palette();
    faces.setColor(QPalette::Window, faces.color(QPalette::Button));
    setPalette(faces);
    setAutoFillBackground(true);

    auto* label = new QLabel(QString::fromLatin1(codeLabel), this);
    code_ = new QLineEdit(QString::fromLatin1(presetCode), this);
    code_->setObjectName(QString::fromLatin1(codeLabel));
    label->setBuddy(code_);

    auto* ok = makeButton(this, "Ok");
    auto* cancel = makeButton(this, "Cancela");
    ok->setDefault(true);

    auto* buttons = buttonRow({ok, cancel});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(code_);
    layout->addLayout(buttons);

    code_->selectAll();
    code_->setFocus();

    connect(code_, &QLineEdit::textChanged, this, &SheetCodeDialog::capitalise);
    connect(ok, &QPushButton::clicked, this, &SheetCodeDialog::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void SheetCodeDialog::capitalise(const QString& typed)
{
    const QString capitals = typed.toUpper();
    if (capitals == typed)
        return;
    const int cursor = code_->cursorPosition();
    code_->setText(capitals);
    code_->setCursorPosition(std::min(cursor, static_cast<int>(capitals.size())));
}

void SheetCodeDialog::confirm()
{
    const auto box = decodeSheetCode(sheetCodeAsTyped(fromQt(code_->text())));
    if (!box) {
        session_.ui.warn(handle(), "Codigo invalido!", "Pesquisa Por Codigo de Mapa");
        done(0);
        return;
    }
    // Without the rectangle there is nothing to search: the search is given up.
    done(writeSearchBox(session_, *box) ? 1 : 0);
}

int runSheetCodeDialog(Session& session, QWidget* owner)
{
    SheetCodeDialog dialog(session, owner);
    return session.ui.runDialog(dialog);
}

}  // namespace tavu
