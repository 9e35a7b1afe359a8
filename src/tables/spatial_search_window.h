#pragma once

class QWidget;

namespace tavu {

struct Session;

// The spatial searches as the main menu runs them, for the current base ('T')
// or table ('R'): the search number is taken, the dialog writes fcoord.tmp,
// the engine runs and the summary shows its count. A cancelled dialog (or a
// rejected sheet code) gives the number back.
void searchBySheetCode(Session& session, QWidget* owner, char kind);
void searchByCoordinates(Session& session, QWidget* owner, char kind);
// The rectangle dragged on the map, which the map window has written to
// fcoord.tmp: the number is taken, the engine runs, the summary shows its count.
void searchByMapRectangle(Session& session, char kind);

}  // namespace tavu
