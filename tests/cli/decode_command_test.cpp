/*
 * Runs the decode command on small pictures built byte by byte and compares the PPM it writes, or
 * its status and error text, with values worked out by hand. Each test writes its inputs to its
 * own temporary directory and calls the command in-process through decode(), which collects the
 * error stream in a string.
 */
#include "cli/decode_command.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace tavu {
namespace {

using test::readFile;
using test::TempDir;
using test::writeFile;

// A 2 x 1 24-bit bitmap: red, then blue.
const std::string bmp = std::string("BM\x3E\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\x02\0\0\0\x01\0\0\0\x01\0\x18\0", 30) +
                        std::string(24, '\0') + std::string("\0\0\xFF\xFF\0\0\0\0", 8);
// A 3 x 2 24-bit bitmap, rows padded to 12 bytes, the bottom row first:
// black, grey, white at the bottom, red, green, blue at the top.
const std::string bmp3x2 =
    std::string("BM\x4E\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\x03\0\0\0\x02\0\0\0\x01\0\x18\0", 30) +
    std::string(24, '\0') +
    std::string("\0\0\0\x80\x80\x80\xFF\xFF\xFF\0\0\0" "\0\0\xFF\0\xFF\0\xFF\0\0\0\0\0", 24);
// A 1 x 2 GIF: green over white, from a two-colour table.
const std::string gif = std::string("GIF87a\x01\0\x02\0\x80\0\0\0\xFF\0\xFF\xFF\xFF", 19) +
                        std::string(",\0\0\0\0\x01\0\x02\0\0\x02\x02\x44\x0A\0;", 17);

struct Outcome {
    int status;
    std::string err;
};

Outcome decode(const std::vector<std::string>& args)
{
    std::ostringstream err;
    const int status = runDecodeCommand(args, err);
    return {status, err.str()};
}

TEST(DecodeCommand, WritesBinaryPpm)
{
    TempDir dir;
    writeFile(dir / "a.bmp", bmp);
    writeFile(dir / "b.gif", gif);
    writeFile(dir / "c.bmp", bmp3x2);
    struct Case {
        std::string file;
        std::string ppm;
    };
    // The lengths are explicit because the pixels hold NUL bytes, which would end a plain literal:
    // 11 bytes of header plus 3 a pixel, so 11 + 2 * 3 = 17 for the first. The second case names
    // "b" without its extension and must still find b.gif.
    const Case cases[] = {
        {"a.bmp", std::string("P6\n2 1\n255\n\xFF\0\0\0\0\xFF", 17)},
        {"b", std::string("P6\n1 2\n255\n\0\xFF\0\xFF\xFF\xFF", 17)},
        {"c.bmp", std::string("P6\n3 2\n255\n"
                              "\xFF\0\0\0\xFF\0\0\0\xFF"
                              "\0\0\0\x80\x80\x80\xFF\xFF\xFF",
                              29)},
    };
    for (const Case& c : cases) {
        // The cases share one output path, so each run must replace the picture before it.
        const auto out = dir / "out.ppm";
        Outcome run = decode({(dir / c.file).string(), out.string()});
        EXPECT_EQ(run.status, 0) << c.file;
        EXPECT_EQ(run.err, "") << c.file;
        EXPECT_EQ(readFile(out), c.ppm) << c.file;
    }
}

TEST(DecodeCommand, FailuresLeaveNoOutput)
{
    TempDir dir;
    writeFile(dir / "bad.bmp", "BA");
    // 19 bytes of header and colour table, 10 of image descriptor and 1 of code size make 30, so
    // the file ends just before its first data block.
    writeFile(dir / "cut.gif", gif.substr(0, 30));
    std::string huge = bmp;  // the same bytes, 10000 x 10000 pixels declared
    // Width and height are little-endian 32-bit values at offsets 18 and 22; the bytes 10 27 00 00
    // are 0x2710, or 10000.
    huge.replace(18, 8, std::string("\x10\x27\0\0\x10\x27\0\0", 8));
    writeFile(dir / "huge.bmp", huge);
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;
    };
    const std::string out = (dir / "out.ppm").string();
    const Case cases[] = {
        {{(dir / "none").string(), out}, 1, "Imagem: Nao existe imagem para esta ocorrencia !\n"},
        {{(dir / "bad.bmp").string(), out}, 1, "BMP SHOW: Nao e um arquivo BMP!\n"},
        {{(dir / "cut.gif").string(), out}, 1, "VeGif: Erro ao ler data block\n"},
        {{(dir / "huge.bmp").string(), out}, 1, "BMP SHOW: Arquivo BMP corrompido!\n"},
        {{(dir / "bad.bmp").string()}, 2, "usage: tavu-cli decode FILE OUT.ppm\n"},
        {{}, 2, "usage: tavu-cli decode FILE OUT.ppm\n"},
    };
    for (const Case& c : cases) {
        Outcome run = decode(c.args);
        EXPECT_EQ(run.status, c.status) << c.err;
        EXPECT_EQ(run.err, c.err);
        // No case here succeeds, so a file at this path could only come from a failed run.
        EXPECT_FALSE(std::filesystem::exists(out)) << c.err;
    }

    writeFile(dir / "a.bmp", bmp);
    // The picture itself is good; the run fails because the directory "no" does not exist.
    Outcome unwritable = decode({(dir / "a.bmp").string(), (dir / "no" / "out.ppm").string()});
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_NE(unwritable.err.find("cannot write"), std::string::npos);
}

}  // namespace
}  // namespace tavu
