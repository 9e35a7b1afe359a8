#include "cli/plot_command.h"

#include "cli/console_ui.h"
#include "cli/locale_text.h"
#include "cli/map_fixture.h"
#include "platform/drawing_record.h"
#include "platform/recording_surface.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

namespace tavu {
namespace {

using test::Words;

// Documents of one page on a recording surface (254 dpi: a pixel is a unit;
// 1900 x 2770 units), written as their drawing record when finished.
class RecordedPdfs final : public PdfPrinters {
public:
    std::unique_ptr<PrintJob> open(const std::filesystem::path& file, const PlotPaper&) override
    {
        return std::make_unique<Job>(file);
    }

private:
    class Job final : public PrintJob {
    public:
        explicit Job(std::filesystem::path file) : file_(std::move(file)) {}
        bool started() const override { return true; }
        DrawSurface& page() override { return surface_; }
        bool nextPage() override { return false; }
        bool failed() const override { return false; }
        bool finish() override
        {
            std::ofstream(file_) << drawingRecord(surface_);
            return true;
        }
        void discard() override { std::filesystem::remove(file_); }

    private:
        std::filesystem::path file_;
        RecordingSurface surface_{{MappingMode::TenthMillimetre, 254, 254, 1901, 2771, false}};
    };
};

// The EQUADOR area is two degrees of the equator wide: 222639 m, which fit
// 1900 units at 10000 / (1900 / 222639) = 1171784.
class PlotCommandTest : public test::MapCommandFixture {
protected:
    PlotCommandTest() : console(err) {}

    int plot(Words args)
    {
        out.str("");
        err.str("");
        Session cli(console, driveE(), work);
        args.insert(args.end(), {"--pdf", pdf.string()});
        return runPlotCommand(args, cli, out, err, printers);
    }

    ConsoleUi console;
    RecordedPdfs printers;
    std::filesystem::path pdf = work / "mapa.pdf";
};

TEST_F(PlotCommandTest, PrintsTheMinimumAndTheScaleUsedAndRecordsThePageInTenthsOfAMillimetre)
{
    const auto record = work / "page.txt";
    ASSERT_EQ(plot({"--area", "E:0", "--themes", "0,1", "--scale", "2000000", "--title",
                    "Mapa do  Equador", "--record", record.string()}),
              0)
        << err.str();
    const std::string printed = out.str();
    EXPECT_NE(printed.find("\nminimum 1171784\nscale 2000000\n"), std::string::npos) << printed;
    const std::string page = test::readFile(record);
    EXPECT_EQ(page, test::readFile(pdf)) << "the record is the page";
    EXPECT_NE(page.find("rectangle 0 0 1900 -2770\n"), std::string::npos);
    EXPECT_NE(page.find("\"Escala  1 : 2000000\""), std::string::npos);
    EXPECT_NE(page.find("\"Mapa do  Equador\""), std::string::npos) << "blanks kept";
    EXPECT_NE(page.find("pen solid 5 0 25 150\npolygon 21 "), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(work / "escala.tmp"));
}

// The words of each line of a drawing record.
std::vector<std::vector<std::string>> recordLines(const std::string& record)
{
    std::vector<std::vector<std::string>> lines;
    std::istringstream in(record);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        auto& out = lines.emplace_back();
        for (std::string w; words >> w;)
            out.push_back(w);
    }
    return lines;
}

// Odd-even, as the clip region takes its polygon.
bool insidePolygon(const std::vector<LogicalPoint>& polygon, double x, double y)
{
    bool in = false;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const LogicalPoint a = polygon[i], b = polygon[j];
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / double(b.y - a.y) + a.x)
            in = !in;
    }
    return in;
}

// Every call after the labels is drawn under a clip that lies on the page
// and leaves out every text of the page: the map's band less its labels,
// or the frame when "clip" is on.
TEST_F(PlotCommandTest, ThemesAndResultsAreClippedToTheMapsBandClearOfItsLabels)
{
    for (const bool frameClip : {false, true}) {
        SCOPED_TRACE(frameClip);
        const auto record = work / "page.txt";
        Words args{"--area", "E:0", "--themes", "0,1", "--record", record.string()};
        if (frameClip)
            args.insert(args.begin() + 4, "clip");
        ASSERT_EQ(plot(args), 0) << err.str();
        const auto lines = recordLines(test::readFile(record));
        std::vector<LogicalPoint> clip;
        std::vector<LogicalPoint> labels;
        int drawnUnderClip = 0;
        for (const auto& words : lines) {
            if (words.empty())
                continue;
            if (words[0] == "clip") {
                ASSERT_TRUE(clip.empty()) << "one clip, never lifted";
                ASSERT_NE(words[1], "none");
                for (std::size_t i = 2; i + 1 < words.size(); i += 2)
                    clip.push_back({std::stoi(words[i]), std::stoi(words[i + 1])});
                ASSERT_EQ(clip.size(), std::size_t(std::stoi(words[1])));
                continue;
            }
            const bool draws = words[0] == "polyline" || words[0] == "polygon" ||
                               words[0] == "path" || words[0] == "line" || words[0] == "text";
            if (!draws)
                continue;
            if (clip.empty()) {
                if (words[0] == "text")  // a point just inside the text's box
                    labels.push_back({std::stoi(words[1]) + 2, std::stoi(words[2]) - 2});
            } else {
                ++drawnUnderClip;
            }
        }
        ASSERT_GE(clip.size(), 5u);
        EXPECT_GT(drawnUnderClip, 0);
        EXPECT_EQ(clip.size(), frameClip ? 21u : 13u);
        for (const LogicalPoint& p : clip) {
            EXPECT_GE(p.x, 0);
            EXPECT_LE(p.x, 1900);
            EXPECT_LE(p.y, 0);
            EXPECT_GE(p.y, -2770);
        }
        if (frameClip)
            continue;  // the frame clips as the area asks, labels or not
        ASSERT_EQ(labels.size(), 5u) << "two corner labels each, and the scale";
        for (const LogicalPoint& p : labels)
            EXPECT_FALSE(insidePolygon(clip, p.x, p.y)) << p.x << " " << p.y;
    }
}

TEST_F(PlotCommandTest, TheMinimumIsTheDefaultAndTitlesOutsideWindows1252AreMarked)
{
    const TextEdge edge(LocaleText("UTF-8"));  // the title typed in a UTF-8 terminal
    ASSERT_EQ(plot({"--area", "E:0", "--title", "Paran\xc3\xa1 \xe6\x97\xa5"}), 0) << err.str();
    EXPECT_NE(out.str().find("\nminimum 1171784\nscale 1171784\n"), std::string::npos);
    EXPECT_NE(test::readFile(pdf).find("\"Paran\xc3\xa1 ?\""), std::string::npos);
}

TEST_F(PlotCommandTest, AnswersThatLeaveNoMapLeaveNoDocument)
{
    struct Case {
        Words words;
        const char* said;  // on the error stream
    } cases[] = {
        {{"--scale", "1000000"}, "Plotagem: Escala incompativel !"},
        {{"--scale", "0"}, "Plotagem: Escala incompativel !"},
        {{"--scale", "2e6"}, ""},
        {{"--scale", "99999999999999999999999"}, ""},
        {{"--title", " "}, "Plotagem: O titulo nao foi informado !"},
    };
    for (const Case& c : cases) {
        Words args = {"--area", "E:0"};
        args.insert(args.end(), c.words.begin(), c.words.end());
        EXPECT_EQ(plot(args), 1) << c.words[1];
        EXPECT_NE(out.str().find("minimum 1171784\n"), std::string::npos) << c.words[1];
        EXPECT_EQ(out.str().find("scale "), std::string::npos) << c.words[1];
        EXPECT_NE(err.str().find(c.said), std::string::npos) << err.str();
        EXPECT_FALSE(std::filesystem::exists(pdf)) << c.words[1];
        EXPECT_FALSE(std::filesystem::exists(work / "escala.tmp")) << c.words[1];
    }
}

TEST_F(PlotCommandTest, AStudyAreaMissingFromTheMediumIsAskedForAndThePlotGivenUp)
{
    // The dictionary goes after the area is open, as when the medium is taken out.
    std::filesystem::remove(medium / "tavu/aest/EQUADOR/aest.dic");
    EXPECT_EQ(plot({"--area", "E:0"}), 1);
    EXPECT_NE(err.str().find("Onde esta a Area de Estudo ?: Area de Estudo EQUADOR\nNao foi "
                             "encontrada. Recoloque a midia !"),
              std::string::npos)
        << err.str();
    EXPECT_EQ(out.str().find("minimum"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

// What the page draws after its frame, one call a line.
std::vector<std::string> afterTheFrame(const std::string& record)
{
    std::vector<std::string> lines;
    std::istringstream in(record);
    bool framed = false;
    for (std::string line; std::getline(in, line);) {
        if (framed && !line.starts_with("clip "))  // the band's, right after the frame
            lines.push_back(line);
        framed |= line.starts_with("polygon 21 ");
    }
    return lines;
}

std::vector<int> numbersOf(const std::string& line)
{
    std::istringstream in(line.substr(line.find(' ')));
    std::vector<int> numbers;
    for (int n = 0; in >> n;)
        numbers.push_back(n);
    return numbers;
}

TEST_F(PlotCommandTest, TheSearchesShownArePlottedInTheirSlotsWithTheirIdentifiers)
{
    const auto record = work / "page.txt";
    ASSERT_EQ(plot({"--area", "E:0", "search", "E:PONT", "LUGAR", "search", "E:PONT", "LUGAR",
                    "show", "1", "show", "2", "--identifiers", "--record", record.string()}),
              0)
        << err.str();
    const auto lines = afterTheFrame(test::readFile(record));
    // Documents 1 and 2 of each search (3 lies beyond the map): squares in
    // black, then downward triangles in red, each labelled 10 units right of
    // its centre, on the same centres.
    ASSERT_EQ(lines.size(), 11u) << test::readFile(record);
    EXPECT_EQ(lines[0], "pen solid 0 0 0 0");
    EXPECT_EQ(lines[1], "brush solid 255 255 255");
    EXPECT_EQ(lines[6], "pen solid 0 255 0 0");
    std::vector<std::pair<int, int>> centres;
    for (std::size_t at : {2, 4, 7, 9}) {
        const bool square = at < 6;
        ASSERT_TRUE(lines[at].starts_with(square ? "rectangle " : "polygon 3 ")) << lines[at];
        const std::vector<int> n = numbersOf(lines[at]);
        const int x = square ? n[0] + 7 : n[3], y = square ? n[1] - 7 : n[4] + 7;
        const std::vector<int> shape =
            square ? std::vector<int>{x - 7, y + 7, x + 7, y - 7}
                   : std::vector<int>{3, x - 7, y + 7, x, y - 7, x + 7, y + 7};
        EXPECT_EQ(n, shape) << lines[at];
        const std::string label = lines[at + 1];
        EXPECT_TRUE(label.starts_with("text " + std::to_string(x + 10) + " " + std::to_string(y)))
            << label;
        EXPECT_TRUE(label.ends_with(at == 2 || at == 7 ? "\"1\"" : "\"2\"")) << label;
        centres.emplace_back(x, y);
    }
    EXPECT_EQ(centres[0], centres[2]);
    EXPECT_EQ(centres[1], centres[3]);
    EXPECT_LT(centres[0].first, centres[1].first) << "document 1 lies west of 2";
}

TEST_F(PlotCommandTest, ASearchWithoutCoordinatesIsReportedEachTimeItIsDrawnAndLeftOut)
{
    std::filesystem::remove(medium / "tavu/lorno/PONT/PONT.pnt");
    const auto record = work / "page.txt";
    ASSERT_EQ(plot({"--area", "E:0", "search", "E:PONT", "LUGAR", "show", "1", "--record",
                    record.string()}),
              0)
        << err.str();
    EXPECT_TRUE(afterTheFrame(test::readFile(record)).empty());
    // Once when it is shown on the map, once on the page; the record's page says nothing.
    const std::string said = err.str();
    const std::string message =
        "Area de Estudo: A base sendo exibida nao possui arquivo de coordenadas !";
    std::size_t count = 0;
    for (std::size_t at = said.find(message); at != std::string::npos;
         at = said.find(message, at + 1))
        ++count;
    EXPECT_EQ(count, 2u) << said;
}

TEST_F(PlotCommandTest, CommandLineErrors)
{
    for (const Words& args : {Words{"--area", "E:0", "--png", "x.png"},
                              Words{"--area", "E:0", "--page", "B5"},
                              Words{"--area", "E:0", "--title"}, Words{"--themes", "0"}}) {
        EXPECT_EQ(plot(args), 2) << args[2];
        EXPECT_NE(err.str().find("usage: tavu-cli"), std::string::npos);
    }
    out.str("");
    Session cli(console, driveE(), work);
    EXPECT_EQ(runPlotCommand({"--area", "E:0"}, cli, out, err, printers), 2);
    EXPECT_NE(err.str().find("a plot needs --pdf OUT.pdf"), std::string::npos);
}

}  // namespace
}  // namespace tavu
