#pragma once

#include "platform/qt_dialog.h"
#include "results/stored_searches.h"

#include <cstdint>
#include <optional>
#include <vector>

class QTreeWidget;

namespace tavu {

struct Session;

// "Pesquisas": every search of the run, whatever its kind, base or table,
// with its number, kind, base or table, line and count; "Exibe" chooses one.
class SearchListDialog : public DialogBase {
    Q_OBJECT
public:
    SearchListDialog(Session& session, QWidget* owner);

    // The search chosen with "Exibe".
    std::optional<std::int32_t> chosen() const { return chosen_; }

private:
    void confirm();

    std::vector<StoredSearch> searches_;
    QTreeWidget* list_;
    std::optional<std::int32_t> chosen_;
};

}  // namespace tavu
