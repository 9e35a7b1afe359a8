#pragma once

#include "display/table_rows.h"
#include "display/table_view.h"

#include <QMainWindow>
#include <cstdint>

class QAbstractScrollArea;
class QHeaderView;
class QPainter;

namespace tavu {

struct Session;
struct SearchResult;
class TableArea;

// The table window: the rows found by one table search under a column
// header, one selected row in red. It counts as an open result window from
// its creation to its destruction; its state lives in its slot.
class TableWindow : public QMainWindow {
    Q_OBJECT
public:
    TableWindow(Session& session, QWidget* owner, const SearchResult& result,
                TableColumns columns);
    ~TableWindow() override;

    QHeaderView* header() const { return header_; }
    // The rows' client area under the header; its viewport takes the clicks.
    QAbstractScrollArea* rowsArea() const;

    // The request to show a row (from the map window's pick): it becomes the
    // selected row and the first one shown.
    void showRow(std::int32_t row);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    friend class TableArea;
    enum class Command { SaveRows, SaveTable, SaveCoordinates, MarkColumn, ShowImage, Back };

    void buildMenu();
    void buildHeader(const TableView& view);
    void run(Command command);
    TableView* state();

    // What the client area asks of the window, in client coordinates (the
    // header at the top).
    void paintRows(QPainter& painter, int clientWidth, int clientHeight);
    void click(int y);
    void scrolled(int vertical, int horizontal);
    void layOut();

    void headerClicked(int column);
    void showMarkedColumn(const TableView& view);
    void columnResized(int column, int width);

    Session& session_;
    std::int32_t searchNumber_;
    TableRows rows_;
    TableArea* area_;
    QHeaderView* header_;
};

}  // namespace tavu
