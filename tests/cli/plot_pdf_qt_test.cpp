// The plot checked as a user checks it: on paper, with a ruler.
#include "cli/console_ui.h"
#include "cli/map_fixture.h"
#include "cli/plot_command.h"
#include "cli/qt_pdf_printers.h"
#include "medium/raster_writer.h"

#include <QColor>
#include <QImage>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace tavu {
namespace {

using test::Words;

// The output of a command on our own temporary paths.
std::string outputOf(const std::string& command)
{
    std::string text;
    if (FILE* pipe = popen((command + " 2>&1").c_str(), "r")) {
        char buffer[4096];
        while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
            text.append(buffer, n);
        pclose(pipe);
    }
    return text;
}

std::string quoted(const std::filesystem::path& path)
{
    return "'" + path.string() + "'";
}

bool frameBlue(QRgb pixel)
{
    return qBlue(pixel) > 100 && qRed(pixel) < 80 && qGreen(pixel) < 100;
}

class PlotPdfTest : public test::MapCommandFixture {
protected:
    PlotPdfTest() : console(err) {}

    int plot(Words args)
    {
        Session cli(console, driveE(), work);
        args.insert(args.end(), {"--pdf", pdf.string()});
        return runPlotCommand(args, cli, out, err, printers);
    }

    ConsoleUi console;
    QtPdfPrinters printers;
    std::filesystem::path pdf = work / "mapa.pdf";
};

// At 1 : 2000000 the area's 222639 m (two degrees of the equator) are
// 111.3 mm: 1113 pixels of 0.1 mm at 254 dpi, between the middles of the
// frame's two sides (its pen is 0.5 mm, 5 pixels, wide).
TEST_F(PlotPdfTest, TheFrameMeasuresTheProjectedWidthAtTheScaleAndThePageIsVector)
{
    ASSERT_EQ(plot({"--area", "E:0", "--themes", "0,1", "--scale", "2000000", "--title",
                    "Equador"}),
              0)
        << err.str();
    EXPECT_NE(out.str().find("scale 2000000\n"), std::string::npos);
    const auto png = work / "page";
    outputOf("pdftoppm -r 254 -aa no -aaVector no -singlefile -png " + quoted(pdf) + " " +
             quoted(png));
    QImage page;
    ASSERT_TRUE(page.load(QString::fromStdString(png.string() + ".png")))
        << "pdftoppm (poppler-utils) renders the page";
    int left = page.width(), right = -1;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (frameBlue(page.pixel(x, y))) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    ASSERT_GE(right, 0) << "no frame on the page";
    const double measured = (right - left + 1) - 5;
    const double expected = 2 * test::equatorDegree * 10000 / 2000000;
    EXPECT_NEAR(measured, expected, 3.0) << "within 0.3 mm";

    const std::string fonts = outputOf("pdffonts " + quoted(pdf));
    bool embeddedSerif = false;
    std::size_t at = 0;
    while ((at = fonts.find('\n', at)) != std::string::npos) {
        const std::string line = fonts.substr(at + 1, fonts.find('\n', at + 1) - at - 1);
        embeddedSerif |= line.find("Serif") != std::string::npos &&
                         line.find(" yes ") != std::string::npos;
        ++at;
    }
    EXPECT_TRUE(embeddedSerif) << fonts;
    // Header lines only: the page holds no image at all.
    const std::string images = outputOf("pdfimages -list " + quoted(pdf));
    EXPECT_EQ(std::count(images.begin(), images.end(), '\n'), 2) << images;
}

// A geographic grid of four by two cells of half a degree over the whole
// area, each in a colour of its own, as dictionary line 2 beside the river
// and state themes: on paper the grid is one picture (the other two stay
// vectors), in PDF without loss, so every cell shows its exact colour.
TEST_F(PlotPdfTest, AGridOnPaperIsOnePictureOfItsCellsInTheirColours)
{
    const auto area = medium / "tavu/aest/EQUADOR";
    std::string error;
    writeDictionary({{"cores.grd", "Cores", "GRID", 3, "cores.dog"}});
    ASSERT_TRUE(medium::writeGridDescriptor(area / "cores.dog", {"Cores", "NENHUMA", 2, {}, "0"},
                                            error))
        << error;
    const std::vector<QRgb> colours{qRgb(250, 10, 10),  qRgb(10, 250, 10),   qRgb(10, 10, 250),
                                    qRgb(250, 250, 10), qRgb(10, 250, 250),  qRgb(250, 10, 250),
                                    qRgb(120, 60, 30),  qRgb(30, 120, 60)};
    std::vector<std::int32_t> values;
    for (QRgb c : colours)  // packed as red, green << 8, blue << 16
        values.push_back(qRed(c) | qGreen(c) << 8 | qBlue(c) << 16);
    ASSERT_TRUE(medium::writeGridFile(area / "cores.grd", {4, 1, 2, 4, -1, 0.5, 0.5, -46, 0},
                                      values, error))
        << error;

    ASSERT_EQ(plot({"--area", "E:0", "--themes", "0,1,2", "--scale", "2000000"}), 0) << err.str();
    const std::string images = outputOf("pdfimages -list " + quoted(pdf));
    EXPECT_EQ(std::count(images.begin(), images.end(), '\n'), 3) << images;  // two header lines

    const auto png = work / "page";
    outputOf("pdftoppm -r 100 -singlefile -png " + quoted(pdf) + " " + quoted(png));
    QImage page;
    ASSERT_TRUE(page.load(QString::fromStdString(png.string() + ".png")));
    page = page.convertToFormat(QImage::Format_RGB32);
    for (QRgb colour : colours) {
        int count = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                count += (page.pixel(x, y) & 0xffffff) == (colour & 0xffffff);
        // A cell is about 2.8 cm square at this scale: over a thousand pixels at 100 dpi.
        EXPECT_GT(count, 1000) << std::hex << colour;
    }
}

TEST_F(PlotPdfTest, APdfThatCannotBeWrittenIsAFailureAndLeavesNothing)
{
    pdf = work / "no such directory" / "mapa.pdf";
    EXPECT_EQ(plot({"--area", "E:0"}), 1);
    EXPECT_NE(err.str().find("Imprime: A impressora falhou."), std::string::npos) << err.str();
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

}  // namespace
}  // namespace tavu
