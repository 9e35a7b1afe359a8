#include "cli/locale_text.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace tavu {
namespace {

// Windows-1252 to the terminal's encoding and back, for a terminal in UTF-8,
// in ASCII (the C locale, read as UTF-8) and in Latin-9 (through iconv,
// whose euro sign sits at 0xA4).
TEST(LocaleTextTest, ConvertsBothWaysAndMarksWhatTheOtherSideLacks)
{
    struct Case {
        const char* codeset;
        std::string shown;   // in the codeset
        std::string cp1252;  // what the program holds
    };
    const Case cases[] = {
        {"UTF-8", "cora\xC3\xA7\xC3\xA3o \xE2\x82\xAC", "cora\xE7\xE3o \x80"},
        {"ANSI_X3.4-1968", "S\xC3\xA3o Paulo", "S\xE3o Paulo"},
        {"ISO-8859-15", "cora\xE7\xE3o \xA4", "cora\xE7\xE3o \x80"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codeset);
        const LocaleText text(c.codeset);
        EXPECT_EQ(text.toCp1252(c.shown), c.cp1252);
        EXPECT_EQ(text.fromCp1252(c.cp1252), c.shown);
    }
    // A character Windows-1252 lacks, a broken UTF-8 sequence, a character
    // Latin-9 lacks.
    EXPECT_EQ(LocaleText("UTF-8").toCp1252("\xE2\x88\x9E!"), "?!");
    EXPECT_EQ(LocaleText("UTF-8").toCp1252("a\xC3"), "a?");
    EXPECT_EQ(LocaleText("ISO-8859-15").fromCp1252("\x99 x"), "? x");  // trade mark sign
}

TEST(LocaleTextTest, TheOutputBufferConvertsWhateverCutTheStreamMakes)
{
    std::ostringstream target;
    const LocaleText text("UTF-8");
    LocaleOutput buffer(target.rdbuf(), text);
    std::ostream out(&buffer);
    out << "S\xE3o" << ' ' << '\xC9' << std::string("vora\n");
    out.put('\xE7');
    out.flush();
    EXPECT_EQ(target.str(), "S\xC3\xA3o \xC3\x89vora\n\xC3\xA7");
}

}  // namespace
}  // namespace tavu
