#include "plot/plot_form.h"

#include "platform/scripted_ui.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace tavu {
namespace {

using Outcome = PlotForm::Outcome;

// The page of the 19 x 26.39 km area: minimum 100000, 101324 with a title.
constexpr PageData tall{100000, 19000, 26390, 1900, 2639, 65.5, 100};

TEST(PlotFormTest, TypedDenominatorsAreNumbersOrTheDialogClosesAsCancelled)
{
    struct Case {
        const char* typed;
        Outcome outcome;
        std::int64_t denominator;  // when confirmed
    } cases[] = {
        {"100000", Outcome::Confirmed, 100000},
        {"250000", Outcome::Confirmed, 250000},
        {"25O000", Outcome::Cancelled, 0},
        {" 250000", Outcome::Cancelled, 0},
        {"-250000", Outcome::Cancelled, 0},
        {"0", Outcome::Incompatible, 0},
        {"", Outcome::Incompatible, 0},
        {"99999", Outcome::Incompatible, 0},
        // The field holds 19 characters: the rest of what was typed is lost.
        {"1234567890123456789012", Outcome::Confirmed, 1234567890123456789},
        // 19 digits beyond a 64-bit number are no denominator.
        {"9999999999999999999", Outcome::Cancelled, 0},
    };
    for (const Case& c : cases) {
        PlotForm form(tall);
        EXPECT_EQ(form.denominatorField(), "100000");
        form.typeDenominator(c.typed);
        EXPECT_EQ(form.confirm(), c.outcome) << c.typed;
        if (c.outcome == Outcome::Confirmed) {
            EXPECT_EQ(form.answer().denominator, c.denominator) << c.typed;
        }
        if (c.outcome == Outcome::Incompatible) {
            EXPECT_EQ(form.denominatorField(), "100000") << "the minimum is back";
        }
    }
}

TEST(PlotFormTest, TheTitleRaisesTheMinimumAndMustBeGivenWhenChecked)
{
    PlotForm form(tall);
    form.checkTitle(true);
    EXPECT_EQ(form.denominatorField(), "101324");
    form.typeDenominator("101000");
    EXPECT_EQ(form.confirm(), Outcome::Incompatible);
    for (const char* empty : {"", " "}) {
        form.typeTitle(empty);
        EXPECT_EQ(form.confirm(), Outcome::NoTitle) << '"' << empty << '"';
    }
    form.typeTitle("  Bacia do Prata");
    form.checkIdentifiers(true);
    ASSERT_EQ(form.confirm(), Outcome::Confirmed);
    EXPECT_EQ(form.answer().title, "  Bacia do Prata");
    EXPECT_EQ(form.answer().titleBand, 100) << "the title font is taller than half the band";
    EXPECT_TRUE(form.answer().identifiers);
    form.checkTitle(false);
    EXPECT_EQ(form.denominatorField(), "100000");
    ASSERT_EQ(form.confirm(), Outcome::Confirmed);
    EXPECT_FALSE(form.answer().title);
}

TEST(PlotFormTest, OkShowsWhyItStaysOpenOrWritesTheAnswer)
{
    test::TempDir dir;
    const auto file = dir / "escala.tmp";
    ScriptedUi ui;
    PlotForm form(tall);
    form.typeDenominator("5");
    EXPECT_EQ(confirmPlotForm(form, ui, {}, file), Outcome::Incompatible);
    form.checkTitle(true);
    EXPECT_EQ(confirmPlotForm(form, ui, {}, file), Outcome::NoTitle);
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.messages()[0].text, "Escala incompativel !");
    EXPECT_EQ(ui.messages()[1].text, "O titulo nao foi informado !");
    for (const auto& m : ui.messages()) {
        EXPECT_EQ(m.caption, "Plotagem");
        EXPECT_EQ(m.icon, Icon::Stop);
    }
    EXPECT_FALSE(std::filesystem::exists(file));
    form.typeTitle("Sul");
    EXPECT_EQ(confirmPlotForm(form, ui, {}, file), Outcome::Confirmed);
    EXPECT_EQ(test::readFile(file), "101324 \nNS Sul 100.000000 ");
}

}  // namespace
}  // namespace tavu
