#pragma once

#include <QTextBrowser>
#include <filesystem>

namespace tavu {

// "Manual": the user's guide (Markdown) rendered in a window of its own,
// links to other sites opened in the desktop's browser.
class ManualWindow : public QTextBrowser {
    Q_OBJECT
public:
    ManualWindow(const std::filesystem::path& guide, QWidget* owner);
};

}  // namespace tavu
