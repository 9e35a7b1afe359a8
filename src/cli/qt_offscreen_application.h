#pragma once

#include <QGuiApplication>
#include <memory>

namespace tavu {

// Fonts and pictures need a Qt application; tavu-cli makes one on the
// offscreen platform (fontconfig's fonts, no display) when first asked, and
// keeps it while this object lives.
class OffscreenApplication {
public:
    OffscreenApplication();
    ~OffscreenApplication();
    void ensure();

private:
    int argc_ = 1;
    char name_[9] = "tavu-cli";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QGuiApplication> application_;
};

}  // namespace tavu
