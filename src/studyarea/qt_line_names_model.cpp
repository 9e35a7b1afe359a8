/*
 * Feeds a list view with names converted one row at a time as the view asks for them.
 */
#include "studyarea/qt_line_names_model.h"

#include "platform/qt_text.h"

#include <algorithm>
#include <climits>

namespace tavu {

LineNamesModel::LineNamesModel(QListView* view) : QAbstractListModel(view)
{
    // setModel takes no ownership; the model is deleted with the view because the view is its
    // parent.
    view->setModel(this);
    view->setUniformItemSizes(true);
}

void LineNamesModel::show(std::optional<LineNames> names)
{
    // The reset makes the view drop its old indexes and ask for the row count again.
    beginResetModel();
    names_ = std::move(names);
    endResetModel();
}

int LineNamesModel::rowCount(const QModelIndex& parent) const
{
    // A view counts its rows in an int.
    if (parent.isValid() || !names_)
        return 0;
    return int(std::min<std::size_t>(names_->shownCount(), INT_MAX));
}

QVariant LineNamesModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !names_ || !index.isValid() || index.row() >= rowCount())
        return {};
    return toQt(names_->name(std::size_t(index.row())));
}

}  // namespace tavu
