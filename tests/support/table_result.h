#pragma once

#include "medium/geometry_writer.h"
#include "medium/key_writer.h"
#include "platform/binary_io.h"
#include "results/search_protocol.h"
#include "session/session.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <filesystem>
#include <string>
#include <vector>

// A table search as the table viewer finds it: the table's files on a drive
// and the search's stored result with its table result file.
namespace tavu::test {

inline constexpr const char* tableDirectory = "D:\\tabs\\";

// The rows of the search, as the table search writes them; the row of
// record 1 has an empty quoted name, record 3 a comma inside its quotes.
inline const std::string tableRowsText =
    "\"NOME\",\"FOTO\",\"ANO\"\n"
    "\"Ana\",\"FOTO.BMP\",1990\n"
    "\"\",\"falta\",1985\n"
    "\"Rui, o Velho\",\"\",2001\n";
// The record numbers of those rows: the keys 1985, 1990, 2001 are records 1 to 3.
inline const std::vector<std::int32_t> tableRecords = {2, 1, 3};

// A 1 x 1 uncompressed 24-bit BMP.
inline std::string tinyBmp()
{
    BinaryWriter bmp;
    bmp.bytes("BM");
    for (std::int32_t v : {58, 0, 54, 40, 1, 1})
        bmp.i32(v);
    bmp.i16(1);
    bmp.i16(24);
    for (std::int32_t v : {0, 4, 2835, 2835, 0, 0})
        bmp.i32(v);
    bmp.bytes(std::string("\0\0\xff\0", 4));
    return bmp.data();
}

// D:\tabs\ on `driveRoot`: the database file CAD.db, the key files of the
// numeric key ANO, the geometry (record 1 a point, 2 none, 3 a line) and
// imagem\foto.bmp.
inline void writeTableMedium(const std::filesystem::path& driveRoot)
{
    const std::filesystem::path dir = driveRoot / "tabs";
    writeFile(dir / "CAD.db", "");
    writeFile(dir / "imagem" / "foto.bmp", tinyBmp());
    std::string error;
    ASSERT_TRUE(medium::writeKeyFiles(dir, "CAD", {"1990", "1985", "2001"}, 4, error)) << error;
    medium::GeometryWriter geometry(dir, "CAD");
    using medium::ElementKind;
    ASSERT_TRUE(geometry.add({{ElementKind::Point, {{{-47.06, -22.9}}}}}, error)) << error;
    ASSERT_TRUE(geometry.add({}, error)) << error;
    ASSERT_TRUE(geometry.add({{ElementKind::Line, {{{-47.0, -23.0}, {-46.5, -22.5}}}}}, error))
        << error;
    ASSERT_TRUE(geometry.close(error)) << error;
}

// Search `number` over those rows of table CAD in database CAD.db.
inline void storeTableResult(const Session& session, std::int32_t number)
{
    std::filesystem::create_directories(session.workDir);
    writeFile(session.workFile(tableResultFileName(number)), tableRowsText);
    ASSERT_TRUE(appendResult(session, number, 'R', tableDirectory, "CAD.db", "CAD", tableRecords));
}

}  // namespace tavu::test
