#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QMargins>
#include <QRect>
#include <QString>
#include <initializer_list>
#include <string>
#include <vector>

namespace tavu {

// Controls named by their labels, so that tests find them by the user's words.

// A read-only field with its label in front of it.
QLineEdit* addReadOnlyField(QFormLayout* form, const char* label);

QPushButton* makeButton(QWidget* parent, const char* text);
// Makes `ok` the button that confirms its dialog: Enter presses it (Escape
// rejects the dialog, as "Cancela" does), and a double-click on a line of
// `choices` selects that line and presses it.
void confirmWith(QPushButton* ok, QAbstractItemView* choices = nullptr);
// The row of a dialog's buttons, pushed to the right.
QHBoxLayout* buttonRow(std::initializer_list<QWidget*> buttons);
// A list of one choice; a QListView for a model of its own.
template <typename List = QListWidget>
List* makeList(QWidget* parent, const char* name)
{
    auto* list = new List(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}
// An editable drop-down list of drive letters.
QComboBox* makeDriveCombo(QWidget* parent, const char* name);
// A check box that only shows a flag: clicking it changes nothing.
QCheckBox* makeFlagBox(QWidget* parent, const char* text);
void showFlag(QCheckBox* box, bool on);

// Medium text lines (Windows-1252) into a list.
void fillList(QListWidget* list, const std::vector<std::string>& lines);
// The selected row, or -1 when nothing is selected.
int selectedRow(const QAbstractItemView* list);

// A window's client area below its menu bar and above its status bar (when it
// is a main window with visible ones), in screen coordinates: where the frames
// of the windows it owns are placed, so that none covers the menu.
QRect clientAreaBelowMenu(const QWidget* window);

// Makes `window` a top-level window owned by `owner`: the window system keeps
// it above its owner and shows, hides and finds it with it.
void ownByWindow(QWidget* window, QWidget* owner);
// The thickness of a top-level window's frame on each side; before the window
// system has framed it, its owner's.
QMargins frameMarginsOf(const QWidget* window);
// Places a top-level window so that its frame, title bar included, fills
// `frame` (screen coordinates). Before the window system has framed it, its
// frame is taken to be as thick as its owner's.
void placeFrame(QWidget* window, const QRect& frame);

}  // namespace tavu
