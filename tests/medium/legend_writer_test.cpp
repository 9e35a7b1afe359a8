#include "medium/legend_writer.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace tavu::medium {
namespace {

using test::readFile;
using test::TempDir;

TEST(LegendWriterTest, WritesHeaderEntriesAndDirectivesOneALine)
{
    LegendWriter legend("Rios e areas");
    std::string error;
    ASSERT_TRUE(legend.add(LineLegendEntry{"RIO", {"SOLIDA", 25, {0, 0, 255}}}, error)) << error;
    ASSERT_TRUE(legend.add(LineLegendEntry{"CANAL", {"TRACOS", 0, {10, 20, 30}}}, error)) << error;
    ASSERT_TRUE(
        legend.add(PolygonLegendEntry{"SP", "NULA", {0, 0, 0}, {"XADREZ", {227, 26, 28}}}, error))
        << error;
    ASSERT_TRUE(legend.title("Hidrografia", error)) << error;
    legend.separator();
    ASSERT_TRUE(legend.lineSample({"SOLIDA", 25, {0, 0, 255}}, "Rio", error)) << error;
    ASSERT_TRUE(legend.fillSample({"XADREZ", {227, 26, 28}}, "Sao Paulo", error)) << error;
    legend.space();
    ASSERT_TRUE(legend.text("Fonte: GMT", error)) << error;

    TempDir dir;
    ASSERT_TRUE(legend.write(dir / "rios.leg", error)) << error;
    EXPECT_EQ(readFile(dir / "rios.leg"), "Rios e areas\r\n"
                                          "RIO SOLIDA 25 0 0 255\r\n"
                                          "CANAL TRACOS 0 10 20 30\r\n"
                                          "SP NULA 0 0 0 XADREZ 227 26 28\r\n"
                                          "#LEGENDA\r\n"
                                          "#TITULO\r\nHidrografia\r\n"
                                          "#SEPARADOR\r\n"
                                          "#BOX_LIN\r\nSOLIDA 25 0 0 255\r\nRio\r\n"
                                          "#BOX_POL\r\nXADREZ 227 26 28\r\nSao Paulo\r\n"
                                          "#ESPACO\r\n"
                                          "#TEXTO\r\nFonte: GMT\r\n");

    // Without directives the entries run to the end of the file.
    LegendWriter plain("Cabecalho");
    ASSERT_TRUE(plain.add(LineLegendEntry{"A", {"PONTOS", -3, {1, 2, 3}}}, error)) << error;
    ASSERT_TRUE(plain.write(dir / "plain.leg", error)) << error;
    EXPECT_EQ(readFile(dir / "plain.leg"), "Cabecalho\r\nA PONTOS -3 1 2 3\r\n");
}

TEST(LegendWriterTest, RefusesWhatTheFieldsAndLinesCannotHold)
{
    const LinePen pen{"SOLIDA", 0, {0, 0, 0}};
    const struct {
        LineLegendEntry entry;
        const char* reason;
    } lines[] = {
        {{std::string(24, 'k'), pen}, "key"},
        {{"duas chaves", pen}, "key"},
        {{"", pen}, "key"},
        // The style field keeps 15 characters: this name never reads back.
        {{"K", {"TRACO_PONTO_PONTO", 0, {0, 0, 0}}}, "line style"},
        {{"K", {"SOLIDA", 32768, {0, 0, 0}}}, "16 bits"},
        {{"K", {"SOLIDA", 0, {256, 0, 0}}}, "0..255"},
        {{"K", {"SOLIDA", 0, {0, 0, -1}}}, "0..255"},
    };
    LegendWriter legend("Cabecalho");
    std::string error;
    for (const auto& c : lines) {
        EXPECT_FALSE(legend.add(c.entry, error)) << c.reason;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    EXPECT_FALSE(legend.add(PolygonLegendEntry{"K", "SOLIDA", {0, 0, 0}, {"", {0, 0, 0}}}, error));
    EXPECT_NE(error.find("fill style"), std::string::npos) << error;
    EXPECT_FALSE(
        legend.add(PolygonLegendEntry{"K", "SOLIDA", {0, 300, 0}, {"SOLIDO", {0, 0, 0}}}, error));
    EXPECT_FALSE(legend.title(std::string(99, 't'), error));
    EXPECT_NE(error.find("longer than 98"), std::string::npos) << error;
    EXPECT_FALSE(legend.text("duas\nlinhas", error));
    EXPECT_FALSE(legend.fillSample({"SOLIDO", {0, 0, 0}}, "rotulo\r", error));

    // At the limits everything is taken.
    EXPECT_TRUE(legend.add(
        LineLegendEntry{std::string(23, 'k'), {std::string(15, 's'), -32768, {255, 255, 255}}},
        error))
        << error;
    EXPECT_TRUE(legend.lineSample(pen, std::string(98, 'r'), error)) << error;
    TempDir dir;
    ASSERT_TRUE(legend.write(dir / "ok.leg", error)) << error;
    EXPECT_EQ(readFile(dir / "ok.leg"), "Cabecalho\r\n" + std::string(23, 'k') + " " +
                                            std::string(15, 's') + " -32768 255 255 255\r\n" +
                                            "#LEGENDA\r\n#BOX_LIN\r\nSOLIDA 0 0 0 0\r\n" +
                                            std::string(98, 'r') + "\r\n");
}

TEST(LegendWriterTest, KeepsToAThousandEntriesAndAHeaderThatIsNotTheDirectivesLine)
{
    LegendWriter legend("Mil");
    std::string error;
    for (int i = 0; i < 1000; ++i)
        ASSERT_TRUE(
            legend.add(LineLegendEntry{"K" + std::to_string(i), {"SOLIDA", 1, {0, 0, 0}}}, error))
            << error;
    EXPECT_FALSE(legend.add(LineLegendEntry{"K1000", {"SOLIDA", 1, {0, 0, 0}}}, error));
    EXPECT_NE(error.find("1000"), std::string::npos) << error;

    TempDir dir;
    for (const std::string& header :
         {std::string("#LEGENDA"), std::string(99, 'h'), std::string("a\nb")}) {
        EXPECT_FALSE(LegendWriter(header).write(dir / "bad.leg", error)) << header;
        EXPECT_FALSE(std::filesystem::exists(dir / "bad.leg"));
    }
}

}  // namespace
}  // namespace tavu::medium
