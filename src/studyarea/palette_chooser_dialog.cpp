#include "studyarea/palette_chooser_dialog.h"

#include "platform/installation.h"
#include "platform/qt_controls.h"
#include "platform/qt_text.h"
#include "studyarea/palette_file.h"

#include <QPainter>
#include <QVBoxLayout>

namespace tavu {

// The preview strip: the cells of the previewed file at the strip's width.
class PalettePreview : public QWidget {
public:
    explicit PalettePreview(QWidget* parent) : QWidget(parent)
    {
        setObjectName("Amostra");
        setFixedSize(520, 32);
    }

    void preview(std::filesystem::path file)
    {
        file_ = std::move(file);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The file is read again as the strip is painted, as the chooser shows it.
        QPainter painter(this);
        for (const PreviewCell& cell : previewCells(file_, width()))
            painter.fillRect(QRect(cell.x, 0, cell.width, height()),
                             QColor(cell.colour.red, cell.colour.green, cell.colour.blue));
    }

private:
    std::filesystem::path file_;
};

PaletteChooserDialog::PaletteChooserDialog(const std::vector<std::filesystem::path>& directories,
                                           const std::string& current, QWidget* owner)
    : DialogBase(owner, "Escolhe Palheta de Cores"),
      directories_(directories),
      files_(listPaletteFiles(directories))
{
    fileBox_ = new QComboBox(this);
    fileBox_->setObjectName("Palhetas");
    for (const std::string& name : files_)
        fileBox_->addItem(toQt(name));
    strip_ = new PalettePreview(this);
    auto* ok = makeButton(this, "OK");
    confirmWith(ok);

    auto* column = new QVBoxLayout(this);
    column->addWidget(fileBox_);
    column->addWidget(strip_);
    column->addLayout(buttonRow({ok}));

    if (auto first = initialPaletteChoice(files_, current)) {
        fileBox_->setCurrentIndex(static_cast<int>(*first));
        preview(static_cast<int>(*first));
    }
    connect(fileBox_, &QComboBox::currentIndexChanged, this, &PaletteChooserDialog::preview);
    connect(ok, &QPushButton::clicked, this, &PaletteChooserDialog::confirm);
}

void PaletteChooserDialog::preview(int index)
{
    if (index < 0 || index >= static_cast<int>(files_.size()))
        return;
    const std::filesystem::path file =
        findConfigFile(directories_, files_[static_cast<std::size_t>(index)]);
    palette_ = readPalette(file);
    strip_->preview(file);
}

void PaletteChooserDialog::confirm()
{
    const int index = fileBox_->currentIndex();
    if (index < 0) {
        reject();
        return;
    }
    chosenName_ = files_[static_cast<std::size_t>(index)];
    accept();
}

}  // namespace tavu
