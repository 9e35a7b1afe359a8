#pragma once

#include "platform/qt_dialog.h"
#include "shell/drive_rows.h"

#include <filesystem>
#include <vector>

class QTableWidget;

namespace tavu {

struct Session;

// "Unidades": the drive letters with their folders. "Adicionar" and
// "Alterar..." pick a folder with the folder chooser, "Remover" takes the
// selected line away; the cells can also be typed in. "OK" refuses lines
// that make no map, with a message; otherwise it saves the map in the
// settings file and makes it the session's, so every chooser offers it.
class DrivesDialog : public DialogBase {
    Q_OBJECT
public:
    DrivesDialog(Session& session, std::filesystem::path settingsFile, QWidget* owner);

    std::vector<DriveRow> rows() const;

private:
    void addRow(const DriveRow& row);
    void add();
    void change();
    void remove();
    void confirm();

    Session& session_;
    std::filesystem::path settingsFile_;
    QTableWidget* table_;
};

}  // namespace tavu
