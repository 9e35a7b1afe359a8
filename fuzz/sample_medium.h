#pragma once

#include <filesystem>
#include <string>

namespace tavu::fuzz {

// Writes the medium every medium fuzzer starts from and takes its seeds
// from, under `root` (drive D): base FUZZ (a dozen documents with numeric
// and text fields, three paragraphs, short and long words, points, lines
// and polygons with holes, pictures), base MINI (one document of one field
// and one paragraph at one point), the catalogues, and in tavu/lorno/TABU
// the key and coordinate files of tables CIDADES (integer keys) and NOMES
// (text keys), and in tavu/aest the demo's study areas BRASIL, SUDESTE and
// SUL (one per projection), each with the demo's dictionary and legends and
// a few entities of every theme. False with `error` when a file cannot be
// written.
bool writeSampleMedium(const std::filesystem::path& root, std::string& error);

}  // namespace tavu::fuzz
