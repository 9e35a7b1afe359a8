#include "display/table_window.h"

#include "display/result_windows.h"
#include "images/image_window.h"
#include "platform/qt_dialog.h"
#include "platform/qt_menu.h"
#include "platform/qt_text.h"
#include "results/search_protocol.h"
#include "session/session.h"

#include <QAbstractScrollArea>
#include <QCloseEvent>
#include <QHeaderView>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStandardItemModel>

namespace tavu {

namespace {

const QColor selectedRowColour(255, 50, 50);

}  // namespace

// The client area: the header over the rows, with both scroll bars. What it
// gets it hands to its window in client coordinates.
class TableArea : public QAbstractScrollArea {
public:
    explicit TableArea(TableWindow& window) : QAbstractScrollArea(&window), window_(window)
    {
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        viewport()->setAutoFillBackground(true);
        viewport()->setBackgroundRole(QPalette::Base);
    }

    // The header's height, taken from the top of the client area.
    void setHeaderHeight(int height) { setViewportMargins(0, height, 0, 0); }
    int headerHeight() const { return viewportMargins().top(); }
    int clientHeight() const { return viewport()->height() + headerHeight(); }
    int clientWidth() const { return viewport()->width(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(viewport());
        painter.translate(0, -headerHeight());
        window_.paintRows(painter, clientWidth(), clientHeight());
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton)
            window_.click(static_cast<int>(event->position().y()) + headerHeight());
    }
    void scrollContentsBy(int, int) override
    {
        window_.scrolled(verticalScrollBar()->value(), horizontalScrollBar()->value());
    }
    void resizeEvent(QResizeEvent* event) override
    {
        QAbstractScrollArea::resizeEvent(event);
        window_.layOut();
    }

private:
    TableWindow& window_;
};

TableWindow::TableWindow(Session& session, QWidget* owner, const SearchResult& result,
                         TableColumns columns)
    : QMainWindow(owner, Qt::Window),
      session_(session),
      searchNumber_(result.number),
      rows_(session.workFile(tableResultFileName(result.number)),
            static_cast<std::int32_t>(result.numbers.size()))
{
    setObjectName("DispTab");
    setAttribute(Qt::WA_DeleteOnClose);
    area_ = new TableArea(*this);
    setCentralWidget(area_);
    header_ = new QHeaderView(Qt::Horizontal, area_);

    TableView& view = registerTableWindow(session_.app, handleOf(this), result, std::move(columns));
    view.header = handleOf(header_);
    const QFontMetrics metrics(area_->viewport()->font());
    view.charWidth = std::max(metrics.averageCharWidth(), 1);
    view.lineHeight = std::max(metrics.lineSpacing(), 1);
    buildHeader(view);
    view.headerHeight = header_->sizeHint().height();
    area_->setHeaderHeight(view.headerHeight);

    buildMenu();
    setWindowTitle(toQt(tableWindowTitle(view)));
    layOut();
}

TableWindow::~TableWindow()
{
    closeResultWindow(session_.app, handleOf(this));
    postHideSearch(session_, searchNumber_);
}

QAbstractScrollArea* TableWindow::rowsArea() const
{
    return area_;
}

void TableWindow::buildHeader(const TableView& view)
{
    auto* names = new QStandardItemModel(0, static_cast<int>(view.columns.size()), header_);
    for (std::size_t i = 0; i < view.columns.size(); ++i)
        names->setHorizontalHeaderItem(static_cast<int>(i),
                                       new QStandardItem(toQt(view.columns[i].name)));
    header_->setModel(names);
    header_->setSectionsClickable(true);
    header_->setStretchLastSection(false);
    header_->setMinimumSectionSize(0);  // the window keeps its own minimum
    for (std::size_t i = 0; i < view.columns.size(); ++i)
        header_->resizeSection(static_cast<int>(i), view.columns[i].width);
    connect(header_, &QHeaderView::sectionClicked, this, [this](int i) { headerClicked(i); });
    connect(header_, &QHeaderView::sectionResized, this,
            [this](int i, int, int width) { columnResized(i, width); });
    header_->show();
}

void TableWindow::buildMenu()
{
    static const MenuItem<Command> menu[] = {
        {0, "Salva", std::nullopt},
        {1, "Dados", std::nullopt},
        {2, "Arquivo", Command::SaveRows},
        {2, "Tabela", Command::SaveTable},
        {1, "Coordenadas", Command::SaveCoordinates},
        {0, "Imagem", std::nullopt},
        {1, "Marcar Coluna", Command::MarkColumn},
        {1, "Mostrar Imagem", Command::ShowImage},
        {0, "Volta", Command::Back},
    };
    fillMenuBar(menuBar(), "ExibeTab", std::span<const MenuItem<Command>>(menu), this,
                [this](Command command) { run(command); });
}

TableView* TableWindow::state()
{
    ResultWindowSlot* slot = findResultWindow(session_.app, handleOf(this));
    return slot ? &slot->table : nullptr;
}

void TableWindow::run(Command command)
{
    TableView* s = state();
    if (!s)
        return;
    s->markingColumn = false;
    // The commands' dialogs work on a copy: the slots may move meanwhile.
    const TableView view = *s;
    const WindowHandle self = handleOf(this);
    switch (command) {
    case Command::SaveRows:
        saveRows(session_, view, rows_, self);
        break;
    case Command::SaveTable:
        saveTableFile(session_, view, rows_, self);
        break;
    case Command::SaveCoordinates:
        saveTableCoordinates(session_, view, rows_, self);
        break;
    case Command::MarkColumn:
        s->markingColumn = true;
        break;
    case Command::ShowImage:
        if (auto file = markedImageFile(session_, view, rows_, self))
            openImage(session_, file->string(), this);
        break;
    case Command::Back:
        close();
        break;
    }
}

void TableWindow::showRow(std::int32_t row)
{
    TableView* s = state();
    if (!s || !tavu::showRow(*s, row))
        return;
    area_->verticalScrollBar()->setValue(s->verticalPosition);
    area_->viewport()->update();
}

void TableWindow::paintRows(QPainter& painter, int clientWidth, int clientHeight)
{
    const TableView* s = state();
    if (!s)
        return;
    const TableView& view = *s;
    const QFontMetrics metrics(painter.font());
    const TextWidth width = [&metrics](std::string_view text) {
        return metrics.horizontalAdvance(toQt(text));
    };
    const RowRange shown = visibleRows(view, clientHeight);
    rows_.read(shown.first, shown.last, [&](std::int32_t row, const std::string& line) {
        const int baseline = rowTop(view, row) + metrics.ascent();
        painter.setPen(row == view.selectedRow ? selectedRowColour : QColor(Qt::black));
        const std::vector<std::string> values = splitRow(line, view.columns.size());
        int x = -view.horizontalPosition;
        for (std::size_t i = 0; i < values.size() && x < clientWidth; ++i) {
            const int columnWidth = view.columns[i].width;
            if (x + columnWidth > 0)
                painter.drawText(x + cellMargin, baseline,
                                 toQt(fitText(values[i], columnWidth, view.charWidth, width)));
            x += columnWidth;
        }
    });
}

void TableWindow::click(int y)
{
    if (!confirmTableMedium(session_, searchNumber_, handleOf(this)))
        return;
    TableView* s = state();
    const std::int32_t row = s ? rowAt(*s, y) : 0;
    if (row == 0)
        return;
    s->selectedRow = row;
    area_->viewport()->update();
    postCurrentDocument(session_, searchNumber_, row);
}

void TableWindow::scrolled(int vertical, int horizontal)
{
    TableView* s = state();
    if (!s)
        return;
    s->verticalPosition = vertical;
    s->horizontalPosition = horizontal;
    header_->setOffset(horizontal);
    area_->viewport()->update();
}

void TableWindow::layOut()
{
    const TableView* s = state();
    if (!s)
        return;
    const QRect client = area_->viewport()->geometry();
    header_->setGeometry(client.left(), client.top() - s->headerHeight, client.width(),
                         s->headerHeight);
    const ScrollSetup vertical = verticalScroll(*s, area_->clientHeight());
    const ScrollSetup horizontal = horizontalScroll(*s, area_->clientWidth());
    QScrollBar* bar = area_->verticalScrollBar();
    bar->setRange(0, vertical.maximum);
    bar->setPageStep(vertical.pageStep);
    bar->setSingleStep(1);
    bar = area_->horizontalScrollBar();
    bar->setRange(0, horizontal.maximum);
    bar->setPageStep(horizontal.pageStep);
    bar->setSingleStep(1);
}

void TableWindow::headerClicked(int column)
{
    TableView* s = state();
    if (!s || !s->markingColumn || column < 0)
        return;
    markColumn(*s, static_cast<std::size_t>(column));
    showMarkedColumn(*s);
    area_->viewport()->update();
}

void TableWindow::showMarkedColumn(const TableView& view)
{
    auto* names = qobject_cast<QStandardItemModel*>(header_->model());
    if (!names)
        return;
    // The marked column's header in inverted colours.
    const QPalette palette = header_->palette();
    for (int i = 0; i < names->columnCount(); ++i) {
        QStandardItem* item = names->horizontalHeaderItem(i);
        const bool marked = static_cast<std::size_t>(i) < view.columns.size() &&
                            view.columns[static_cast<std::size_t>(i)].name == view.markedColumn;
        item->setData(marked ? QVariant(palette.buttonText()) : QVariant(), Qt::BackgroundRole);
        item->setData(marked ? QVariant(palette.button()) : QVariant(), Qt::ForegroundRole);
    }
}

void TableWindow::columnResized(int column, int width)
{
    TableView* s = state();
    if (!s || column < 0)
        return;
    const int taken = resizeColumn(*s, static_cast<std::size_t>(column), width);
    if (taken != width)
        header_->resizeSection(column, taken);
    layOut();
    area_->viewport()->update();
}

void TableWindow::closeEvent(QCloseEvent* event)
{
    if (QWidget* main = widgetOf(session_.app.mainWindow))
        main->activateWindow();
    event->accept();
}

}  // namespace tavu
