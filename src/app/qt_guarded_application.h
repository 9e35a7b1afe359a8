#pragma once

#include "app/escaped_exceptions.h"

#include <QApplication>

namespace tavu {

// The window program's application object: every event is delivered
// through an EscapeGuard, so an exception from a handler is shown and the
// event loop goes on.
class GuardedApplication : public QApplication {
public:
    GuardedApplication(int& argc, char** argv, Ui& ui) : QApplication(argc, argv), guard_(ui) {}

    bool notify(QObject* receiver, QEvent* event) override;

private:
    EscapeGuard guard_;
};

}  // namespace tavu
