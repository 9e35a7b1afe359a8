#include "app/qt_translations.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>

#include <gtest/gtest.h>

namespace tavu {
namespace {

// Qt's own buttons speak Portuguese once the translations are loaded.
TEST(QtTranslationsTest, TheStandardButtonsSpeakPortuguese)
{
    const QString catalogue =
        QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_pt_BR.qm";
    if (!QFile::exists(catalogue))
        GTEST_SKIP() << "qt6-translations-l10n is not installed";
    QTranslator* translator = loadQtTranslations();
    ASSERT_NE(translator, nullptr);
    {
        QMessageBox box(QMessageBox::Question, "Tavu", "?", QMessageBox::Yes | QMessageBox::Cancel);
        EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), "Cancelar");
        EXPECT_EQ(box.button(QMessageBox::Yes)->text().remove('&'), "Sim");
    }
    // The other window tests read Qt's texts untranslated.
    QCoreApplication::removeTranslator(translator);
    delete translator;
}

}  // namespace
}  // namespace tavu
