#pragma once

#include "medium/catalogue_writer.h"

#include <filesystem>
#include <string>

namespace tavu::medium {

// The demo medium's table as tabelas.inf lists it: table MUNICIPIOS of
// municipios.db in D:\tavu\lorno\MUNI, keyed by CODIGO.
TableListing demoTableListing();

// Writes the table under root/tavu/lorno/MUNI: municipios.db (SQLite) with
// one row per state capital (CODIGO, NOME in Windows-1252, UF, REGIAO,
// POPULACAO, AREA, FUNDACAO, IMAGEM naming a picture for some rows), the key
// files MUNICIPIOS.key/.pky and the coordinate files MUNICIPIOS.pnt/.cor in
// key order: every capital a point, the largest municipalities also a
// square of their area around the city. The pictures themselves are
// scripts/demo_pictures' work, in root/tavu/lorno/imagem. False with
// `error` when a file cannot be written.
bool writeDemoTable(const std::filesystem::path& root, std::string& error);

}  // namespace tavu::medium
