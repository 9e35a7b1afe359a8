#pragma once

class QTranslator;

namespace tavu {

// Qt's own Portuguese (Brazil) texts, so that the standard dialogs (file
// chooser, print dialog, the buttons of message boxes) speak the program's
// language. The translator installed, owned by the application; null when
// the translations are not installed.
QTranslator* loadQtTranslations();

}  // namespace tavu
