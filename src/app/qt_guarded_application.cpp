#include "app/qt_guarded_application.h"

namespace tavu {

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    return guard_.deliver([&] { return QApplication::notify(receiver, event); });
}

}  // namespace tavu
