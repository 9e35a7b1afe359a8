#include "studyarea/annotation_text.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace tavu {
namespace {

using Step = AnnotationScroll::Step;

TEST(AnnotationScrollTest, StepsMoveByLinesAndPagesWithinTheText)
{
    AnnotationScroll scroll(30);
    EXPECT_EQ(scroll.textTop(12), 12) << "line 1 one line height below the top";
    const struct {
        Step step;
        int thumb;
        int first;
        bool moved;
    } steps[] = {
        {Step::LineUp, 0, 0, false},      {Step::PageDown, 0, 10, true},
        {Step::LineDown, 0, 11, true},    {Step::PageUp, 0, 1, true},
        {Step::PageUp, 0, 0, true},       {Step::Bottom, 0, 30, true},
        {Step::LineDown, 0, 30, false},   {Step::Thumb, 45, 30, false},
        {Step::Thumb, 7, 7, true},        {Step::Top, 0, 0, true},
    };
    for (const auto& s : steps) {
        // A client of 10 lines of 12 pixels, and some pixels more.
        EXPECT_EQ(scroll.scroll(s.step, 125, 12, s.thumb), s.moved) << int(s.step);
        EXPECT_EQ(scroll.firstLine(), s.first) << int(s.step);
    }
    scroll.scroll(Step::Bottom, 125, 12);
    EXPECT_EQ(scroll.textTop(12) + 29 * 12, 0) << "at the bottom the last line is at the top";
}

TEST(AnnotationTextTest, TheThemesFileIsReadWholeOrNamedWhenMissing)
{
    test::TempDir medium;
    DriveMap drives;
    drives.add('E', medium.path());
    std::filesystem::create_directories(medium / "tavu/aest/SUL");
    test::writeFile(medium / "tavu/aest/SUL/notas.txt", "Primeira\r\n\r\nTerceira");
    StudyArea area;
    area.directory = "E:\\tavu\\aest\\SUL";
    Theme theme;
    theme.file = "NOTAS.TXT";  // letter case does not count on a medium

    const auto text = readAnnotation(drives, area, theme);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->fileName, "E:\\tavu\\aest\\SUL\\NOTAS.TXT");
    std::vector<std::string> lines;
    for (std::size_t k = 0; k < text->lines.size(); ++k)
        lines.emplace_back(text->lines[k]);
    EXPECT_EQ(lines, (std::vector<std::string>{"Primeira", "", "Terceira"}));

    theme.file = "outras.txt";
    EXPECT_FALSE(readAnnotation(drives, area, theme));
    EXPECT_NE(annotationMissingMessage("E:\\tavu\\aest\\SUL\\outras.txt").find("outras.txt"),
              std::string::npos);
}

// Lines are found in the text as they are asked for, across the places it
// keeps (every 64th line), as a line-by-line read gives them.
TEST(AnnotationTextTest, LinesAreFoundInTheTextAsAReadLineByLineGivesThem)
{
    std::string many;
    std::vector<std::string> expected;
    for (int k = 0; k < 200; ++k) {
        expected.push_back(k % 3 == 0 ? "" : "linha " + std::to_string(k));
        many += expected.back() + (k % 2 ? "\r\n" : "\n");
    }
    const struct {
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {}},
        {"\n", {""}},
        {"a\r\nb", {"a", "b"}},
        {"a\n\n", {"a", ""}},
        {"\r\n\r", {"", ""}},
        {many, expected},
    };
    for (const auto& c : cases) {
        const TextLines lines(c.text);
        ASSERT_EQ(lines.size(), c.lines.size()) << c.text;
        for (std::size_t k = 0; k < lines.size(); ++k)
            EXPECT_EQ(lines[k], c.lines[k]) << k;
    }
}

}  // namespace
}  // namespace tavu
