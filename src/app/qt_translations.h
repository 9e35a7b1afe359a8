#pragma once

namespace tavu {

// Qt's own Portuguese (Brazil) texts, so that the standard dialogs (file
// chooser, print dialog, the buttons of message boxes) speak the program's
// language; nothing happens when the translations are not installed.
void loadQtTranslations();

}  // namespace tavu
