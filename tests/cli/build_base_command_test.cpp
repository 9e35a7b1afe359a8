/*
 * Builds a base from a text source with runBuildBase, then reads it back through
 * readBaseDescriptor and BaseIndex, so what was written is judged by what the readers find. The
 * target directory of the build is mounted as drive E for that. A second test covers the exit
 * status of runs that cannot build.
 */
#include "cli/build_base_command.h"
#include "session/base_catalogue.h"
#include "support/temp_dir.h"
#include "textsearch/base_index.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavu {
namespace {

using test::TempDir;
using test::writeFile;

// The example of README.md's "Building a base".
const std::string example =
    "@base LEIS Leis municipais\n"
    "@record 20\n"
    "@field NUMERO 1 5 N\n"
    "@field ASSUNTO: 6 20 C\n"
    "@paragraph EMENTA\n"
    "@paragraph TEXTO\n"
    "\n"
    "@document\n"
    "@value NUMERO 12\n"
    "@value ASSUNTO: Ruas\n"
    "@text EMENTA\n"
    "Denomina as ruas do bairro da \xC3\x81gua Branca.\n"
    "@text TEXTO\n"
    "Art. 1 Ficam denominadas as ruas do loteamento junto ao rio.\n"
    "Art. 2 Esta lei entra em vigor na data de sua publica\xC3\xA7\xC3\xA3o.\n"
    "@polygon -47.10 -22.90 -47.00 -22.90 -47.00 -22.80 | -47.06 -22.86 -47.04 -22.86 -47.04 "
    "-22.84\n"
    "@image LEI12.BMP\n"
    "\n"
    "@document\n"
    "@value NUMERO 13\n"
    "@value ASSUNTO: Praca\n"
    "@text EMENTA\n"
    "Cria a pra\xC3\xA7""a da Matriz.\n"
    "@point -47.05 -22.85\n";

TEST(BuildBaseCommandTest, BuildsTheExampleOfTheManual)
{
    TempDir dir;
    writeFile(dir / "leis.txt", example);
    ASSERT_EQ(runBuildBase({(dir / "leis.txt").string(), (dir / "medium").string()}), 0);

    DriveMap drives;
    drives.add('E', dir / "medium");
    auto base = readBaseDescriptor(drives, 'E', "LEIS");
    ASSERT_TRUE(base);
    EXPECT_EQ(base->hasCoordinates, 'S');
    BaseIndex index(drives, 'E', "LEIS");
    // Documents are numbered by their order in the source, from 1, not by NUMERO, which is 12 and
    // 13 here. Words are looked up in upper case without accents: "praça" in the second document
    // answers to PRACA.
    EXPECT_EQ(index.lookupWord("AGUA"), DocList{1});
    EXPECT_EQ(index.lookupWord("PRACA"), DocList{2});
    EXPECT_EQ(index.lookupWord("PUBLICACAO"), DocList{1});
}

TEST(BuildBaseCommandTest, ExitStatusTellsUsageErrorsFromFailures)
{
    TempDir dir;
    writeFile(dir / "bad.txt", "@base LEIS Leis\n@record x\n");
    const std::string medium = (dir / "medium").string();
    EXPECT_EQ(runBuildBase({}), 2);
    // With one argument the status is 2 although the file is also malformed: the missing target
    // counts first.
    EXPECT_EQ(runBuildBase({(dir / "bad.txt").string()}), 2);
    EXPECT_EQ(runBuildBase({(dir / "missing.txt").string(), medium}), 1);
    EXPECT_EQ(runBuildBase({(dir / "bad.txt").string(), medium}), 1);
    // Neither failed run given a target may leave that directory behind.
    EXPECT_FALSE(std::filesystem::exists(dir / "medium"));
}

}  // namespace
}  // namespace tavu
