#include "medium/base_builder.h"
#include "results/search_protocol.h"
#include "support/qt_shell_fixture.h"
#include "support/place_base.h"
#include "tables/spatial_search_window.h"

#include <QLabel>
#include <filesystem>
#include <gtest/gtest.h>

namespace tavu {
namespace {

using test::control;
using test::rows;

constexpr const char* title = "Pesquisa Por Coordenadas";
constexpr const char* groups[] = {"Oeste  (W -)", "Sul (S -, N  +)", "Leste  (W -)",
                                  "Norte (S -, N +)"};
constexpr const char* parts[] = {" graus", " minutos", " segundos"};

std::string fieldName(int group, int part)
{
    return std::string(groups[group]) + parts[part];
}

QLineEdit* field(ModalDialog& dialog, int group, int part)
{
    return control<QLineEdit>(dialog, fieldName(group, part).c_str());
}

// Base GEOG on drive D: documents 1 and 3 lie in the rectangle of the
// worked example (-45 -22 to -44.5 -21.5), 2 does not, 4 has no geometry;
// document 2 lies in sheet SF23VDIII4NE.
medium::BaseInput spatialBase()
{
    auto places = test::pointsAt({{-44.75, -21.75}, {-45.1, -21.3}, {-45.0, -22.0}});
    places.push_back({});
    return test::placeBase("GEOG", "Geografia", places);
}

class CoordinateSearchDialogTest : public test::ShellFixture {
protected:
    void SetUp() override
    {
        buildAndChooseBase(spatialBase());
        test::writeFile(session.workFile("fcoord.tmp"), "1 2 3 4");  // from an earlier search
    }

    void searchByCoordinates() { trigger({"&Base Textual", "Pesquisa", "Espacial", "Coorden."}); }

    // The summary's rows and total, closed with "Volta".
    void expectSummary(QStringList* summary, QString* total)
    {
        ui.onDialog("Resultado da Pesquisa", [=](ModalDialog& dialog) {
            *summary = rows(control<QListWidget>(dialog, "Resultado"));
            *total = control<QLineEdit>(dialog, "Documentos Recuperados:")->text();
            control<QPushButton>(dialog, "Volta")->click();
        });
    }

    bool exists(const char* name) const { return std::filesystem::exists(session.workFile(name)); }
};

TEST_F(CoordinateSearchDialogTest, AnInvalidFieldIsRefusedWithTheFocusOnIt)
{
    WindowHandle owner;
    std::vector<std::string> focused;
    ui.onDialog(title, [&](ModalDialog& dialog) {
        owner = test::dialogWidget(dialog).handle();
        EXPECT_FALSE(exists("fcoord.tmp"));
        bool headed = false;
        for (auto* label : test::dialogWidget(dialog).findChildren<QLabel*>())
            headed |= label->text() == "Coordenadas geograficas em graus minutos e segundos :";
        EXPECT_TRUE(headed);
        for (int g = 0; g < 4; ++g)
            for (int p = 0; p < 3; ++p)
                EXPECT_EQ(field(dialog, g, p)->text(), p == 2 ? "0.0" : "0") << fieldName(g, p);

        auto confirm = [&] {
            control<QPushButton>(dialog, "OK")->click();
            QWidget* focus = test::dialogWidget(dialog).focusWidget();
            focused.push_back(focus ? focus->objectName().toStdString() : "");
        };
        field(dialog, 1, 1)->setText("3a");  // south minutes
        field(dialog, 2, 0)->setText("");    // east degrees, checked later
        confirm();
        field(dialog, 1, 1)->setText("30");
        confirm();
        field(dialog, 2, 0)->setText("-44.5");
        field(dialog, 3, 2)->setText("1234567890");  // read as its first nine characters
        field(dialog, 0, 0)->setText("1,5");
        confirm();
        control<QPushButton>(dialog, "Cancela")->click();
    });
    searchByCoordinates();

    EXPECT_EQ(focused,
              (std::vector<std::string>{fieldName(1, 1), fieldName(2, 0), fieldName(0, 0)}));
    ASSERT_EQ(ui.messages().size(), 3u);
    for (const auto& m : ui.messages()) {
        EXPECT_EQ(m.caption, title);
        EXPECT_EQ(m.text, "Valor invalido!");
        EXPECT_EQ(m.icon, Icon::Exclamation);
        EXPECT_EQ(m.owner, owner);
    }
    EXPECT_EQ(session.app.searchCount, 0);  // the cancelled dialog gave the number back
    for (const char* name : {"fcoord.tmp", workfile::results, workfile::history})
        EXPECT_FALSE(exists(name)) << name;
}

TEST_F(CoordinateSearchDialogTest, ConfirmedFieldsAreSearchedAndSummarised)
{
    ui.onDialog(title, [&](ModalDialog& dialog) {
        const char* typed[4][3] = {
            {"-45", "0", "0"}, {"-22", "0", "0"}, {"-44", "30", "0"}, {"-21", "30", "0"}};
        for (int g = 0; g < 4; ++g)
            for (int p = 0; p < 3; ++p) {
                field(dialog, g, p)->clear();
                test::typeKeys(field(dialog, g, p), typed[g][p]);
            }
        control<QPushButton>(dialog, "OK")->click();
        EXPECT_EQ(workText("fcoord.tmp"), "-45.000000 -22.000000 -44.500000 -21.500000");
    });
    QStringList summary;
    QString total;
    expectSummary(&summary, &total);
    searchByCoordinates();

    const std::string label =
        "-45.000000.4_<=_long_<=_-44.500000.4_E_-22.000000.4_<=_lat_-21.500000.4";
    EXPECT_EQ(summary, QStringList{QString::fromStdString("         2   " + label)});
    EXPECT_EQ(total, "         2");
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(ui.busyDepth(), 0);
    auto stored = readResult(session, 1);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->numbers, (std::vector<std::int32_t>{1, 3}));
    EXPECT_EQ(workText(workfile::history), "1 D:\\tavu\\lorno\\GEOG 71 " + label + "\n");
    EXPECT_FALSE(exists(workfile::partials));
}

TEST_F(CoordinateSearchDialogTest, TheSheetCodesRectangleIsSearchedTheSameWay)
{
    const auto searchBySheet = [this] {
        trigger({"&Base Textual", "Pesquisa", "Espacial", "Cod.Mapa"});
    };
    ui.onDialog("Tavu - Pesquisa por Codigo", [](ModalDialog& dialog) {
        control<QPushButton>(dialog, "Cancela")->click();
    });
    searchBySheet();
    EXPECT_EQ(session.app.searchCount, 0);
    EXPECT_FALSE(exists("fcoord.tmp"));

    ui.onDialog("Tavu - Pesquisa por Codigo", [](ModalDialog& dialog) {
        control<QPushButton>(dialog, "Ok")->click();  // the preset SF23VDIII4NE
    });
    QStringList summary;
    QString total;
    expectSummary(&summary, &total);
    searchBySheet();
    EXPECT_EQ(total, "         1");
    auto stored = readResult(session, 1);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->numbers, std::vector<std::int32_t>{2});
    EXPECT_EQ(ui.dialogsRun().back(), "Resultado da Pesquisa");
}

TEST_F(CoordinateSearchDialogTest, TheMapsRectangleIsSearchedFromWhatTheMapWrote)
{
    test::writeFile(session.workFile("fcoord.tmp"), "-45.000000 -22.000000 -44.500000 -21.500000");
    QStringList summary;
    QString total;
    expectSummary(&summary, &total);
    searchByMapRectangle(session, 'T');
    EXPECT_EQ(session.app.searchCount, 1);
    EXPECT_EQ(total, "         2");
    auto stored = readResult(session, 1);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->numbers, (std::vector<std::int32_t>{1, 3}));
    // The base was chosen first; the search runs no dialog before its summary.
    EXPECT_EQ(ui.dialogsRun(), (std::vector<std::string>{"Escolha a Base", "Resultado da Pesquisa"}));
}

}  // namespace
}  // namespace tavu
