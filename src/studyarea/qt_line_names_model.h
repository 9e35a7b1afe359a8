#pragma once

#include "studyarea/line_fields.h"

#include <QAbstractListModel>
#include <QListView>

#include <optional>

namespace tavu {

// The rows of a catalogue's or dictionary's list, made from its names as the
// view asks for them: a file of millions of empty lines holds no row of its
// own for each.
class LineNamesModel : public QAbstractListModel {
public:
    // The rows of `view`, whose rows are all of one height: it lays out a
    // million of them without measuring each.
    explicit LineNamesModel(QListView* view);

    // The names listed from now on; none for an empty list.
    void show(std::optional<LineNames> names);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    std::optional<LineNames> names_;
};

}  // namespace tavu
