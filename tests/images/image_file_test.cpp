/*
 * Tests how a picture's path is resolved, how a viewer palette file is applied and how the
 * picture's kind selects a reader. The resolving calls may extend the path they are given, and
 * return 1 for a bmp, 2 for a gif and 0 for no picture. The last test passes the same numbers on
 * to `readImage`. Each test builds its files in its own temporary directory, so tests share
 * nothing on the disk.
 */
#include "images/image_file.h"

#include "platform/scripted_ui.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace tavu {
namespace {

using test::TempDir;
using test::writeFile;

TEST(FindImageFile, ExtensionsAndTheFilesThatExist)
{
    struct Case {
        std::vector<std::string> files;  // under the directory
        std::string name;
        int kind;
        std::string found;  // the name afterwards
    };
    const Case cases[] = {
        {{"foto.bmp", "foto.gif"}, "foto", 1, "foto.bmp"},
        {{"foto.gif"}, "foto", 2, "foto.gif"},
        {{"foto.BMP"}, "foto", 0, "foto"},  // only the lower-case extensions are tried
        {{}, "foto", 0, "foto"},
        {{"foto.bmp"}, "foto.bmp", 1, "foto.bmp"},
        {{"foto.BMP"}, "foto.BMP", 1, "foto.BMP"},
        {{"foto.GIF"}, "foto.GIF", 2, "foto.GIF"},
        {{"foto.Bmp"}, "foto.Bmp", 0, "foto.Bmp"},
        {{"foto.txt"}, "foto.txt", 0, "foto.txt"},
        {{}, "foto.gif", 0, "foto.gif"},
        {{"fotos.v1/foto.bmp"}, "fotos.v1/foto", 0, "fotos.v1/foto"},
        {{"foto.bmp/x"}, "foto.bmp", 0, "foto.bmp"},  // a directory is no picture
    };
    for (const Case& c : cases) {
        TempDir dir;
        for (const std::string& file : c.files) {
            // A case may name a file in a subdirectory, whose parent must exist before the write.
            // For "foto.bmp/x" this turns `foto.bmp` itself into a directory, which must then give
            // kind 0.
            std::filesystem::create_directories((dir / file).parent_path());
            writeFile(dir / file, "x");
        }
        std::string path = (dir / c.name).string();
        EXPECT_EQ(findImageFile(path), c.kind) << c.name;
        EXPECT_EQ(path, (dir / c.found).string()) << c.name;
    }
}

// A picture of the medium, its extension found on the disk or not, stays
// inside a drive even where a link leads elsewhere.
TEST(FindImageFile, APictureOfTheMediumStaysInsideTheDrive)
{
    TempDir root;
    const auto images = root / "medium/imagem";
    writeFile(images / "foto.bmp", "x");
    writeFile(root / "outside/secret.bmp", "x");
    // This link ends at a file beside it, inside the drive, so it counts as a picture. The next
    // one leads out of `medium` and must give 0, with or without the extension in the name.
    std::filesystem::create_symlink("foto.bmp", images / "alias.bmp");
    std::filesystem::create_symlink(root / "outside/secret.bmp", images / "secret.bmp");
    DriveMap drives;
    drives.add('E', root / "medium");
    struct Case {
        const char* name;
        int kind;
    } cases[] = {{"foto", 1}, {"alias", 1}, {"alias.bmp", 1}, {"secret", 0}, {"secret.bmp", 0}};
    for (const Case& c : cases) {
        std::string path = (images / c.name).string();
        EXPECT_EQ(findMediumImageFile(drives, path), c.kind) << c.name;
    }
    std::string outside = (root / "outside/secret.bmp").string();
    EXPECT_EQ(findImageFile(outside), 1) << "a file the user names may lie anywhere";
    EXPECT_EQ(findMediumImageFile(drives, outside), 0);
}

TEST(ViewerPalette, RecordsOverTheSystemColours)
{
    TempDir dir;
    // A record is an index followed by red, green and blue. Indexes 300 and -1 lie outside the
    // table and must change nothing. In `repeat.pal` the later record for index 1 wins, and two
    // records share a line.
    writeFile(dir / "up.pal", "1 255 0 0\n3 0 0 9\n300 1 1 1\n-1 2 2 2\n");
    writeFile(dir / "down.pal", "3 0 0 9\n1 255 0 0\n");
    writeFile(dir / "repeat.pal", "1 9 9 9\n1 255 0 0 3 0 0 9");
    Palette expected = systemPalette();
    expected[1] = {255, 0, 0};
    expected[3] = {0, 0, 9};
    for (const char* name : {"up.pal", "down.pal", "repeat.pal"})
        EXPECT_TRUE(viewerPalette(dir / name) == expected) << name;
    EXPECT_TRUE(viewerPalette(dir / "none.pal") == systemPalette());
}

TEST(ReadImage, TheKindChoosesTheReader)
{
    TempDir dir;
    // Six bytes with a GIF signature: no bitmap for reader 1, and too short for reader 2. Kind 0
    // fails without a message.
    writeFile(dir / "p", "GIF89a");
    struct Case {
        int kind;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {1, {"BMP SHOW: Nao e um arquivo BMP!"}},
        {2, {"VeGif: Erro ao ler o arquivo !"}},
        {0, {}},
    };
    for (const Case& c : cases) {
        ScriptedUi ui;
        PictureBuffer picture;
        EXPECT_FALSE(readImage(ui, {}, (dir / "p").string(), c.kind, PixelFormat::Direct, picture));
        std::vector<std::string> messages;
        for (const auto& m : ui.messages())
            messages.push_back(m.caption + ": " + m.text);
        EXPECT_EQ(messages, c.messages) << c.kind;
    }
}

}  // namespace
}  // namespace tavu
