#include "cli/sheet_command.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace tavu {
namespace {

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

Outcome sheet(const std::vector<std::string>& args)
{
    std::ostringstream out, err;
    int status = runSheetCommand(args, out, err);
    return {status, out.str(), err.str()};
}

TEST(SheetCommand, PrintsWestSouthEastNorth)
{
    struct Case {
        const char* code;
        const char* line;
    };
    for (const Case& c : {
             Case{"SF23VDIII4NE", "-45.125000 -21.375000 -45.000000 -21.250000\n"},
             Case{"SF23", "-48.000000 -24.000000 -42.000000 -20.000000\n"},
             Case{"NB18", "-78.000000 4.000000 -72.000000 8.000000\n"},
             // Capitals and the first 12 characters, as the dialog takes them.
             Case{"sf23vdiii4ne", "-45.125000 -21.375000 -45.000000 -21.250000\n"},
             Case{"Sf23", "-48.000000 -24.000000 -42.000000 -20.000000\n"},
             Case{"SF23VDIII4NE0", "-45.125000 -21.375000 -45.000000 -21.250000\n"},
         }) {
        Outcome run = sheet({c.code});
        EXPECT_EQ(run.status, 0) << c.code;
        EXPECT_EQ(run.out, c.line) << c.code;
        EXPECT_EQ(run.err, "") << c.code;
    }
}

TEST(SheetCommand, InvalidCodeOnTheErrorStream)
{
    for (const char* code : {"SF23VD1", "sj23", "SJ23", "sf23vd1"}) {
        Outcome run = sheet({code});
        EXPECT_EQ(run.status, 1) << code;
        EXPECT_EQ(run.out, "") << code;
        EXPECT_EQ(run.err, "Codigo invalido!\n") << code;
    }
}

TEST(SheetCommand, OneCodeExactly)
{
    using Args = std::vector<std::string>;
    for (const Args& args : {Args{}, Args{"SF23", "SF24"}}) {
        Outcome run = sheet(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("usage"), std::string::npos);
    }
}

}  // namespace
}  // namespace tavu
