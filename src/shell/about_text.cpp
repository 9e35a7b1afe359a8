#include "shell/about_text.h"

#include "platform/text_reader.h"

#include <algorithm>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace tavu {

namespace {

constexpr std::int64_t notesLimit = 1 << 20;

// The lines from "Fontes dos dados:" to the blank line after them, in the
// notes of the first study area of the demo (in name order) that has them.
std::string demoSources(const fs::path& demoMedium)
{
    std::vector<fs::path> areas;
    std::error_code ec;
    for (fs::directory_iterator it(demoMedium / "tavu" / "aest", ec), end; !ec && it != end;
         it.increment(ec))
        areas.push_back(it->path());
    std::ranges::sort(areas);
    for (const fs::path& area : areas) {
        auto notes = TextReader::open(area / "notas.txt", notesLimit);
        if (!notes)
            continue;
        std::string sources;
        bool inside = false;
        std::string line;
        while (notes->readLine(line, 200)) {
            if (line.ends_with('\r'))
                line.pop_back();
            if (line.starts_with("Fontes dos dados"))
                inside = true;
            else if (inside && line.empty())
                break;
            else if (inside)
                sources += line + "\n";
        }
        if (!sources.empty())
            return sources;
    }
    return {};
}

}  // namespace

std::string aboutText(const fs::path& demoMedium)
{
    std::string text =
        "Tavu V1.2.1\n\n"
        "Pesquisa bases textuais, consulta tabelas por ODBC e mostra\n"
        "mapas de areas de estudo, a partir de dados num meio que so e\n"
        "lido.\n\n"
        "Programa: Copyright 2026 dos desenvolvedores do Tavu. Ainda\n"
        "nao foi concedida licenca para copiar, alterar ou repassar o\n"
        "programa; ate que uma seja escolhida, todos os direitos sao\n"
        "reservados.\n\n"
        "Dados do demo:\n"
        "- Base FRAS: as frases do pacote Debian fortunes-br; licenca\n"
        "  GPL-2 ou posterior.\n"
        "- Figuras da base FRAS e da tabela MUNICIPIOS: imagens\n"
        "  embutidas do ImageMagick; licenca do ImageMagick.\n";
    const std::string sources = demoMedium.empty() ? std::string() : demoSources(demoMedium);
    text += sources.empty() ? std::string("(o demo nao esta instalado)\n") : sources;
    return text;
}

}  // namespace tavu
