#include "fuzz_parts.h"

#include <algorithm>
#include <cstdlib>

namespace tavu::fuzz {

std::vector<std::string_view> splitParts(const std::uint8_t* data, std::size_t size,
                                         std::size_t count)
{
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> parts;
    while (parts.size() + 1 < count) {
        const std::size_t end = rest.find(partSeparator);
        if (end == rest.npos)
            break;
        parts.push_back(rest.substr(0, end));
        rest.remove_prefix(end + partSeparator.size());
    }
    parts.push_back(rest);
    parts.resize(count);
    return parts;
}

std::string joinParts(const std::vector<std::string>& parts)
{
    std::string joined;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0)
            joined += partSeparator;
        joined += parts[i];
    }
    return joined;
}

std::vector<std::string> partLines(std::string_view part, std::size_t limit)
{
    std::vector<std::string> lines;
    while (!part.empty() && lines.size() < limit) {
        const std::size_t end = std::min(part.find('\n'), part.size());
        lines.emplace_back(part.substr(0, end));
        part.remove_prefix(std::min(end + 1, part.size()));
    }
    return lines;
}

const std::vector<Target>& mediumTargets()
{
    static const std::vector<Target> targets{
        {"catalogue_fuzzer",
         {"D:\\tavu\\lorno\\bases.inf", "D:\\tavu\\lorno\\tabelas.inf"},
         {"FUZZ"},
         {}},
        {"descriptor_fuzzer", {"D:\\tavu\\lorno\\{}\\{}.dsc"}, {"FUZZ", "MINI"}, {}},
        {"index_fuzzer",
         {"", "D:\\tavu\\lorno\\{}\\{}.ISH", "D:\\tavu\\lorno\\{}\\{}.ILO",
          "D:\\tavu\\lorno\\{}\\{}.sho", "D:\\tavu\\lorno\\{}\\{}.lon",
          "D:\\tavu\\lorno\\{}\\{}.sap", "D:\\tavu\\lorno\\{}\\{}.lap",
          "D:\\tavu\\lorno\\{}\\{}.poc"},
         {"FUZZ", "MINI"},
         {"AGUA\nRIO E NAO AGUA\nCONSTITUICAO OU [1]", "AGUA #TEXTO# OU DESENV$ E NAO RIO$ #NOTAS#",
          "A$\nNAO [2] E CASA"}},
        {"field_fuzzer",
         {"", "D:\\tavu\\lorno\\{}\\{}.dsc", "D:\\tavu\\lorno\\{}\\{}.fmt"},
         {"FUZZ", "MINI"},
         {"NUMERO > 3\nNOME = ANA E VALOR <= 10.5 OU [1]", "VALOR <> 0 OU NOME >= M E NUMERO < 9"}},
        {"document_text_fuzzer",
         {"D:\\tavu\\lorno\\{}\\{}.ipg", "D:\\tavu\\lorno\\{}\\{}.pgf"},
         {"FUZZ", "MINI"},
         {}},
        {"image_list_fuzzer", {"D:\\tavu\\lorno\\{}\\imagem\\imagem.dir"}, {"FUZZ", "MINI"}, {}},
        {"coordinate_fuzzer",
         {"", "D:\\tavu\\lorno\\{}\\{}.pnt", "D:\\tavu\\lorno\\{}\\{}.cor"},
         {"FUZZ", "MINI"},
         {"-180 -90 180 90\n-48 -16 -46 -14", "-44 -24 -42 -22\n-60 -10 -50 0"}},
        {"key_fuzzer",
         {"", "D:\\tavu\\lorno\\TABU\\{}.key", "D:\\tavu\\lorno\\TABU\\{}.pky"},
         {"CIDADES", "NOMES"},
         {"3550308\n\"Belem\"\n5300108", "\"RECIFE\"\n\"Sao Paulo\"\n0"}},
        {"study_area_fuzzer", {"D:\\tavu\\aest.inf"}, {"SUL"}, {}},
        {"theme_dictionary_fuzzer", {"D:\\tavu\\aest\\{}\\aest.dic"}, {"SUL"}, {}},
        {"legend_fuzzer",
         {"D:\\tavu\\aest\\SUL\\{}.leg"},
         {"rios", "estados", "regioes", "divisas", "costa"},
         {}},
        {"raster_fuzzer",
         {"", "D:\\tavu\\aest\\{}\\imagem.doi", "D:\\tavu\\aest\\{}\\imagem.img",
          "D:\\tavu\\aest\\{}\\regioes.dog", "D:\\tavu\\aest\\{}\\regioes.grd",
          "D:\\tavu\\aest\\{}\\cores.dog", "D:\\tavu\\aest\\{}\\cores.grd"},
         {"SUL"},
         {"0.2 0.2 0.6 0.5", "0.45 0.45 0.46 0.46\n-1 -1 2 2"}},
        {"theme_data_fuzzer",
         {"", "D:\\tavu\\aest\\{}\\rios.lin", "D:\\tavu\\aest\\{}\\estados.pol"},
         {"SUL"},
         {"0.2 0.2 0.6 0.5", "0.45 0.45 0.46 0.46\n-1 -1 2 2"}},
        {"point_theme_fuzzer",
         {"D:\\tavu\\aest\\{}\\nomes.txt", "D:\\tavu\\aest\\{}\\nomes.leg",
          "D:\\tavu\\aest\\{}\\capitais.sim", "D:\\tavu\\aest\\{}\\capitais.leg",
          "D:\\tavu\\aest\\{}\\tavu.sim"},
         {"SUL"},
         {}},
    };
    return targets;
}

const Target& mediumTarget(std::string_view name)
{
    for (const Target& target : mediumTargets())
        if (target.name == name)
            return target;
    std::abort();
}

std::string partPath(std::string_view part, std::string_view source)
{
    std::string path(part);
    for (std::size_t at = path.find("{}"); at != path.npos; at = path.find("{}", at))
        path.replace(at, 2, source);
    return path;
}

}  // namespace tavu::fuzz
