#pragma once

#include "platform/qt_dialog.h"
#include "results/search_protocol.h"

#include <cstdint>
#include <vector>

class QListWidget;
class QLineEdit;

namespace tavu {

struct Session;

// "Resultado da Pesquisa": the partial counts of the search just run and its
// total. "Exibe" accepts, "Volta" rejects; the result stays stored either way.
class SearchSummaryDialog : public DialogBase {
public:
    SearchSummaryDialog(QWidget* owner, const std::vector<PartialItem>& partials,
                        std::int32_t total);

private:
    QListWidget* rows_ = nullptr;
    QLineEdit* total_ = nullptr;
};

// Shows the summary of the search just run; true when the user chose "Exibe".
bool showSearchSummary(Session& session, std::int32_t total);
// What every search does after its evaluation: the summary of its partial
// counts, then respar.tmp goes. True when the user chose "Exibe".
bool showSummary(Session& session, std::int32_t count);

}  // namespace tavu
