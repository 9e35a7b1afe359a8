#include "plot/scale_file.h"

#include <algorithm>
#include <cctype>
#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace tavu {

namespace {

bool isBlank(char c)
{
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// A scanner with the formatted-input rules the file is read by.
class Scan {
public:
    explicit Scan(std::string_view text) : text_(text) {}

    void skipBlanks()
    {
        while (at_ < text_.size() && isBlank(text_[at_]))
            ++at_;
    }
    std::optional<char> character()
    {
        if (at_ >= text_.size())
            return std::nullopt;
        return text_[at_++];
    }
    std::string word()
    {
        skipBlanks();
        const std::size_t from = at_;
        while (at_ < text_.size() && !isBlank(text_[at_]))
            ++at_;
        return std::string(text_.substr(from, at_ - from));
    }

private:
    std::string_view text_;
    std::size_t at_ = 0;
};

}  // namespace

std::string pageDataText(const PageData& d)
{
    char line[512];
    std::snprintf(line, sizeof line, "%" PRId64 " %f %f %f %f %f %" PRId64, d.minimum,
                  d.worldWidth, d.worldHeight, d.pageWidth, d.heightAllowance, d.halfBand,
                  d.titleHeight);
    return line;
}

std::optional<PageData> parsePageData(std::string_view text)
{
    const std::string copy(text);
    PageData d;
    if (std::sscanf(copy.c_str(), "%" SCNd64 " %lf %lf %lf %lf %lf %" SCNd64, &d.minimum,
                    &d.worldWidth, &d.worldHeight, &d.pageWidth, &d.heightAllowance, &d.halfBand,
                    &d.titleHeight) != 7)
        return std::nullopt;
    return d;
}

std::string answerText(const PlotAnswer& a)
{
    char number[64];
    std::snprintf(number, sizeof number, "%" PRId64 " \n", a.denominator);
    std::string text = number;
    text += a.identifiers ? 'S' : 'N';
    if (!a.title) {
        text += 'N';
        return text;
    }
    std::string title = *a.title;
    std::ranges::replace(title, ' ', '_');
    char band[64];
    std::snprintf(band, sizeof band, "%f ", a.titleBand);
    return text + "S " + title + " " + band;
}

std::optional<PlotAnswer> parseAnswer(std::string_view text)
{
    PlotAnswer a;
    const std::string copy(text);
    int used = 0;
    if (std::sscanf(copy.c_str(), "%" SCNd64 "%n", &a.denominator, &used) != 1)
        return std::nullopt;
    Scan scan(text.substr(std::size_t(used)));
    scan.skipBlanks();
    const auto identifiers = scan.character();
    scan.skipBlanks();
    const auto titled = scan.character();
    if (!identifiers || !titled)
        return std::nullopt;
    a.identifiers = *identifiers == 'S';
    if (*titled != 'S')
        return a;
    std::string title = scan.word();
    std::ranges::replace(title, '_', ' ');
    a.title = title;
    const std::string band = scan.word();
    if (std::sscanf(band.c_str(), "%lf", &a.titleBand) != 1)
        return std::nullopt;
    return a;
}

Written writeScaleFile(const std::filesystem::path& file, const std::string& text)
{
    return writeWorkFile(file, text, WorkFileWriter::Mode::Replace);
}

std::optional<std::string> readScaleFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace tavu
