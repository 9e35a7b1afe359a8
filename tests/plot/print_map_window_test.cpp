// "Imprime" of the map window, from the print dialog to the PDF file.
#include "plot/print_dialog.h"
#include "support/map_fixture.h"

#include <QFile>
#include <QLineEdit>

namespace tavu {
namespace {

using test::control;

class PrintMapWindowTest : public test::MapFixture {
protected:
    // The print dialog answered with "Print to File (PDF)" into `pdf`.
    void printToFile(int copies = 1)
    {
        ui.onDialog("Imprime", [this, copies](ModalDialog& dialog) {
            auto& choice = dynamic_cast<PrintDialog&>(dialog);
            EXPECT_EQ(choice.printer().copyCount(), 1) << "one copy preset";
            choice.printer().setOutputFormat(QPrinter::PdfFormat);
            choice.printer().setOutputFileName(QString::fromStdString(pdf.string()));
            choice.printer().setCopyCount(copies);
            choice.dialog().done(QDialog::Accepted);
        });
    }
    // "Plotagem" with a title typed and the denominator as given, then "Ok".
    void plotWith(const QString& denominator, const QString& title)
    {
        ui.onDialog("Plotagem", [this, denominator, title](ModalDialog& dialog) {
            minimumShown.push_back(control<QLineEdit>(dialog, "Escala  1 : ")->text());
            if (!title.isEmpty()) {
                control<QCheckBox>(dialog, "Titulo")->click();
                control<QLineEdit>(dialog, "Texto do titulo")->setText(title);
            }
            if (!denominator.isEmpty())
                control<QLineEdit>(dialog, "Escala  1 : ")->setText(denominator);
            control<QPushButton>(dialog, "Ok")->click();
        });
    }

    std::filesystem::path pdf = work.path() / "mapa.pdf";
    std::vector<QString> minimumShown;
};

TEST_F(PrintMapWindowTest, PrintsThePageToAPdfFileAfterPlotagemOncePerCopy)
{
    openArea();
    chooseThemes({0, 1}, true);
    ui.clear();
    printToFile(2);
    plotWith("", "Sao Paulo \xe2\x80\x94 \xe6\x9d\xb1");  // an em dash (in 1252) and a kanji (not)
    plotWith("9000000", "");
    triggerMap({"Imprime"});
    settle();
    EXPECT_TRUE(ui.messages().empty()) << ui.messages()[0].text;
    EXPECT_EQ(ui.dialogsRun(), (std::vector<std::string>{"Imprime", "Plotagem", "Plotagem"}));
    ASSERT_EQ(minimumShown.size(), 2u);
    EXPECT_EQ(minimumShown[0], minimumShown[1]) << "each page starts from the minimum";
    QFile file(QString::fromStdString(pdf.string()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r"), 2) << "two pages";
    EXPECT_FALSE(std::filesystem::exists(session.workFile("escala.tmp")));
}

TEST_F(PrintMapWindowTest, CancellingThePrintDialogPrintsNothingAndAFailingPrinterIsReported)
{
    openArea();
    ui.clear();
    triggerMap({"Imprime"});  // no script: the print dialog is cancelled
    settle();
    EXPECT_EQ(ui.dialogsRun(), (std::vector<std::string>{"Imprime"}));
    EXPECT_TRUE(ui.messages().empty());

    pdf = work.path() / "no such directory" / "mapa.pdf";
    printToFile();
    triggerMap({"Imprime"});
    settle();
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, "A impressora falhou.\nO mapa nao foi impresso !");
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

}  // namespace
}  // namespace tavu
