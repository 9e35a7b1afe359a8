#include "platform/binary_io.h"
#include "platform/cp1252.h"
#include "platform/text_reader.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace tavu {
namespace {

TEST(TextReaderTest, LinesEndWithLfOrCrLfAndAreCutToTheirLimit)
{
    TextReader reader("first\r\nsecond\n\r\nvery long line\nlast");
    std::string line;
    std::vector<std::string> lines;
    while (reader.readLine(line, 9))
        lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"first", "second", "", "very long", "last"}));

    TextReader endsWithBreak("only\n");
    ASSERT_TRUE(endsWithBreak.readLine(line, 100));
    EXPECT_FALSE(endsWithBreak.readLine(line, 100)) << "no empty line after the last line end";
}

TEST(TextReaderTest, ScansLikeTheFormattedInputPatterns)
{
    TextReader reader("  12 E:\\tavu\\lorno\\GEOL\r\n -7 AGUA E NAO RIO\r\nx");
    std::int64_t n = 0;
    std::string word, rest;
    ASSERT_TRUE(reader.scanInt(n));
    EXPECT_EQ(n, 12);
    ASSERT_TRUE(reader.scanWord(word));
    EXPECT_EQ(word, "E:\\tavu\\lorno\\GEOL");
    ASSERT_TRUE(reader.scanInt(n));
    EXPECT_EQ(n, -7);
    ASSERT_TRUE(reader.readLine(rest, 1000));
    EXPECT_EQ(rest, " AGUA E NAO RIO");
    EXPECT_FALSE(reader.scanInt(n)) << "a word is not a number";
    ASSERT_TRUE(reader.scanWord(word));
    EXPECT_EQ(word, "x");
    EXPECT_FALSE(reader.scanWord(word));
}


TEST(TextReaderTest, ScansRealsAsTheRealPatternsDo)
{
    struct Case {
        const char* text;
        bool read;
        double value;
        const char* rest;  // what the next word scan finds
    } cases[] = {
        {" 2.5 x", true, 2.5, "x"},
        {"-.25e1 x", true, -2.5, "x"},
        {"+7", true, 7, ""},
        {"12abc", true, 12, "abc"},
        {"3.x", true, 3, "x"},
        {"inf", false, 0, "inf"},
        {"nan", false, 0, "nan"},
        {"+-1", false, 0, "+-1"},
        {". 5", false, 0, "."},
        {"", false, 0, ""},
    };
    for (const Case& c : cases) {
        TextReader reader(c.text);
        double value = -99;
        ASSERT_EQ(reader.scanReal(value), c.read) << c.text;
        EXPECT_EQ(value, c.read ? c.value : -99) << c.text;
        std::string rest;
        reader.scanWord(rest);
        EXPECT_EQ(rest, c.rest) << c.text;
    }
}
TEST(Cp1252Test, ConvertsBothWaysAndMarksWhatHasNoForm)
{
    const std::string cp1252 = "\xC1gua \xE7\xE3o \x80 \x93x\x94";
    const std::string utf8 = "\xC3\x81gua \xC3\xA7\xC3\xA3o \xE2\x82\xAC \xE2\x80\x9Cx\xE2\x80\x9D";
    EXPECT_EQ(cp1252ToUtf8(cp1252), utf8);
    EXPECT_EQ(utf8ToCp1252(utf8), cp1252);
    EXPECT_EQ(utf8ToCp1252("\xE4\xB8\xAD"), "?");   // a CJK character
    EXPECT_EQ(utf8ToCp1252("a\xC3"), "a?");         // cut sequence
    EXPECT_EQ(utf8ToCp1252("\xFF" "b"), "?b");      // not UTF-8 at all
}

TEST(BinaryIoTest, WritesLittleEndianAndReadsListsBack)
{
    test::TempDir dir;
    BinaryWriter out;
    out.i16(-2);
    out.i32(0x01020304);
    out.fixedText("ABCDEFG", 4);
    out.fixedText("AB", 4);
    std::vector<std::int32_t> list{7, -1, 300000};
    out.i32s(list);
    out.f64(1.5);
    ASSERT_TRUE(out.writeTo(dir / "f.bin"));
    EXPECT_EQ(test::readFile(dir / "f.bin").substr(0, 14),
              std::string("\xFE\xFF\x04\x03\x02\x01" "ABC\0AB\0\0", 14));

    BinaryReader in(dir / "f.bin");
    std::int16_t a;
    std::int32_t b;
    char text[8];
    std::vector<std::int32_t> back;
    double d;
    ASSERT_TRUE(in.i16(a) && in.i32(b) && in.bytes(text, 8) && in.i32s(back, 3) && in.f64(d));
    EXPECT_EQ(a, -2);
    EXPECT_EQ(b, 0x01020304);
    EXPECT_EQ(back, list);
    EXPECT_EQ(d, 1.5);
    EXPECT_FALSE(in.i32(b));

    BinaryReader again(dir / "f.bin");
    EXPECT_FALSE(again.i32s(back, 1u << 30)) << "a count past the file's end is refused";
}

}  // namespace
}  // namespace tavu
