#pragma once

#include "platform/ui.h"

#include <QPrintDialog>
#include <QPrinter>

namespace tavu {

// The platform's print dialog (the CUPS printers and "Print to File
// (PDF)"), run through Ui::runDialog under the title "Imprime", so that
// tests can choose the printer.
class PrintDialog final : public ModalDialog {
public:
    PrintDialog(QPrinter& printer, QWidget* owner) : printer_(printer), dialog_(&printer, owner) {}

    std::string title() const override { return "Imprime"; }
    int runModal() override { return dialog_.exec(); }
    int outcome() const override { return dialog_.result(); }

    QPrinter& printer() { return printer_; }
    QPrintDialog& dialog() { return dialog_; }

private:
    QPrinter& printer_;
    QPrintDialog dialog_;
};

}  // namespace tavu
