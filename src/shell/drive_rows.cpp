#include "shell/drive_rows.h"

#include "platform/cp1252.h"

#include <algorithm>
#include <cctype>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace tavu {

namespace {

// The capital a line's letter names, or 0 when it is not one letter of A to Z.
char letterOf(const DriveRow& row)
{
    if (row.letter.size() != 1)
        return 0;
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(row.letter[0])));
    return c >= 'A' && c <= 'Z' ? c : 0;
}

bool readableFolder(const fs::path& folder)
{
    std::error_code ec;
    return fs::is_directory(folder, ec) && ::access(folder.c_str(), R_OK | X_OK) == 0;
}

}  // namespace

std::vector<DriveRow> rowsOf(const DriveMap& drives)
{
    std::vector<DriveRow> rows;
    for (char letter : drives.letters())
        rows.push_back({std::string(1, letter), drives.directoryOf(letter)->string()});
    return rows;
}

std::variant<DriveMap, std::string> driveMapOfRows(const std::vector<DriveRow>& rows)
{
    if (rows.empty())
        return std::string("Informe ao menos uma unidade !");
    if (rows.size() > DriveMap::maxDrives)
        return std::string("No maximo 25 unidades !");
    DriveMap drives;
    std::vector<char> seen;
    for (const DriveRow& row : rows) {
        const char letter = letterOf(row);
        if (!letter)
            return "A unidade '" + utf8ToCp1252(row.letter) + "' nao e uma letra de A a Z !";
        if (std::ranges::count(seen, letter))
            return "A unidade " + std::string(1, letter) + " aparece mais de uma vez !";
        seen.push_back(letter);
        if (row.folder.empty())
            return "Informe a pasta da unidade " + std::string(1, letter) + " !";
        if (!readableFolder(row.folder))
            return "A pasta " + utf8ToCp1252(row.folder) + " da unidade " + std::string(1, letter) +
                   " nao existe ou nao pode ser lida !";
        drives.add(letter, row.folder);
    }
    return drives;
}

char freeDriveLetter(const std::vector<DriveRow>& rows)
{
    for (char letter : std::string("DEFGHIJKLMNOPQRSTUVWXYZABC"))
        if (std::ranges::none_of(rows, [&](const DriveRow& row) { return letterOf(row) == letter; }))
            return letter;
    return 0;
}

}  // namespace tavu
