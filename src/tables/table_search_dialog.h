#pragma once

#include "tables/column_info.h"
#include "tables/table_command_line.h"
#include "textsearch/text_search_window.h"

#include <vector>

class QButtonGroup;
class QLineEdit;
class QListWidget;

namespace tavu {

class OdbcConnection;

// "Pesquisa em Tabela": builds a command line of conditions on the current
// table's columns joined by E and OU.
class TableSearchDialog : public SearchDialogBase {
    Q_OBJECT
public:
    TableSearchDialog(Session& session, QWidget* owner, const OdbcConnection& connection);

    // The columns listed when the dialog opened.
    const std::vector<ColumnInfo>& columns() const { return columns_; }

private:
    void add();

    std::vector<ColumnInfo> columns_;
    TableCommandLine items_;

    QListWidget* columnList_;
    QButtonGroup* operators_;
    QLineEdit* operand_;
    QListWidget* commandLine_;
};

}  // namespace tavu
