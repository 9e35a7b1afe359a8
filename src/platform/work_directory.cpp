#include "platform/work_directory.h"

#include "platform/cp1252.h"

#include <cstdlib>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace tavu {

namespace {

bool isHome(const fs::path& directory)
{
    const char* home = std::getenv("HOME");
    std::error_code ec;
    return home && *home && fs::equivalent(directory, home, ec);
}

}  // namespace

bool usableDirectory(const fs::path& directory, std::string& problem)
{
    const std::string shown = utf8ToCp1252(directory.string());
    if (directory.empty()) {
        problem = "Nenhum diretorio: HOME e XDG_STATE_HOME nao estao definidos";
        return false;
    }
    std::error_code ec;
    fs::create_directories(directory, ec);
    if (!fs::is_directory(directory, ec)) {
        problem = "O diretorio " + shown + " nao existe e nao pode ser criado";
        return false;
    }
    if (::access(directory.c_str(), W_OK | X_OK) != 0) {
        problem = "Nao e possivel escrever no diretorio " + shown;
        return false;
    }
    return true;
}

WorkDirectory chooseWorkDirectory(const std::optional<fs::path>& given,
                                  const Installation& installation, const fs::path& stateDirectory)
{
    WorkDirectory chosen;
    fs::path wanted = given                   ? *given
                      : installation.buildTree ? installation.dataDirectory
                      : stateDirectory.empty() ? fs::path()
                                               : stateDirectory / "work";
    if (!wanted.empty() && isHome(wanted)) {
        chosen.problem = "O diretorio pessoal " + utf8ToCp1252(wanted.string()) +
                         " nao serve de diretorio de trabalho";
        return chosen;
    }
    if (usableDirectory(wanted, chosen.problem))
        chosen.path = wanted;
    return chosen;
}

}  // namespace tavu
