#pragma once

#include "medium/rgb.h"

#include <filesystem>
#include <string>
#include <vector>

// Writer of legend files: a free header line, the entries that style the
// entities of a theme by their key, then, after a line "#LEGENDA", the
// directives of the legend window. Lines end in CR LF and hold at most 98
// characters. Every call refuses, with the reason in `error`, what readers
// would not take back as given.
namespace tavu::medium {

// How a line is drawn: "style width red green blue".
struct LinePen {
    // SOLIDA, TRACOS, PONTOS, TRACO_PONTO, NULA: at most 15 characters, so
    // TRACO_PONTO_PONTO (17) cannot be written.
    std::string style;
    int width = 0;  // hundredths of a millimetre, kept in 16 bits
    Rgb colour;
};

// How an area is filled: "style red green blue".
struct Fill {
    std::string style;  // SOLIDO, NULO, HORIZONTAL, VERTICAL, XADREZ, QUADRICULADO: at most 15
    Rgb colour;
};

// An entry of a LINHA theme: "key style width red green blue".
struct LineLegendEntry {
    std::string key;  // at most 23 characters, no blanks
    LinePen pen;
};

// An entry of a POLIGONO theme:
// "key linestyle red green blue fillstyle red green blue".
struct PolygonLegendEntry {
    std::string key;
    std::string lineStyle;  // as for lines
    Rgb lineColour;
    Fill fill;
};

// An entry of a TEXTO theme: "key height red green blue".
struct TextLegendEntry {
    std::string key;
    double height = 0;  // millimetres at the reference scale
    Rgb colour;
};

// An entry of a SIMBOLO theme: "key 0 size red green blue".
struct SymbolLegendEntry {
    std::string key;
    int size = 0;  // millimetres at the reference scale, kept in 16 bits
    Rgb colour;
};

class LegendWriter {
public:
    // The first line, which renderers skip: at most 98 characters, and not
    // "#LEGENDA" (the legend window would read the entries as directives).
    explicit LegendWriter(std::string header);

    // Entries, at most 1000, in the order renderers look keys up.
    bool add(const LineLegendEntry& entry, std::string& error);
    bool add(const PolygonLegendEntry& entry, std::string& error);
    bool add(const TextLegendEntry& entry, std::string& error);
    bool add(const SymbolLegendEntry& entry, std::string& error);

    // Directives of the legend window, in order.
    bool title(const std::string& text, std::string& error);  // #TITULO
    void separator();                                         // #SEPARADOR
    void space();                                             // #ESPACO
    bool text(const std::string& text, std::string& error);   // #TEXTO
    bool lineSample(const LinePen& pen, const std::string& label, std::string& error);  // #BOX_LIN
    bool fillSample(const Fill& fill, const std::string& label, std::string& error);    // #BOX_POL
    // #BOX_SIM: "number 0 red green blue", the number kept in 16 bits.
    bool symbolSample(int number, const Rgb& colour, const std::string& label, std::string& error);

    // The header, the entries, and "#LEGENDA" with the directives when
    // there are any.
    bool write(const std::filesystem::path& file, std::string& error) const;

private:
    bool addEntry(std::string line, std::string& error);
    bool addDirective(const char* name, const std::vector<std::string>& lines, std::string& error);

    std::string header_;
    std::vector<std::string> entries_;
    std::vector<std::string> directives_;
};

}  // namespace tavu::medium
