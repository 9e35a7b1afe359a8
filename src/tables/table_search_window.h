#pragma once

class QWidget;

namespace tavu {

struct Session;

// "Na Tabela": takes the search number, connects to the current table, runs
// "Pesquisa em Tabela" and the query, shows the summary and, on "Exibe", the
// rows. A failed connection or a cancelled dialog gives the number back.
void runTableSearch(Session& session, QWidget* owner);

}  // namespace tavu
