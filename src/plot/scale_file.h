#pragma once

#include "platform/work_file_writer.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tavu {

// The work file between the plot driver and "Plotagem".
inline constexpr std::string_view scaleFileName = "escala.tmp";

// What the driver tells the dialog about the page (lengths in the page's
// logical units, world lengths in metres).
struct PageData {
    std::int64_t minimum = 0;      // the smallest scale denominator
    double worldWidth = 0;         // of the full view
    double worldHeight = 0;
    double pageWidth = 0;          // W_p
    double heightAllowance = 0;    // H_m: the page height less the label band
    double halfBand = 0;           // B / 2
    std::int64_t titleHeight = 0;  // of the title font
};

// The dialog's answer.
struct PlotAnswer {
    std::int64_t denominator = 0;
    bool identifiers = false;
    std::optional<std::string> title;  // Windows-1252
    double titleBand = 0;              // with a title: the band above the map
};

// "%ld %lf %lf %lf %lf %lf %ld".
std::string pageDataText(const PageData& data);
std::optional<PageData> parsePageData(std::string_view text);

// "%ld \n", 'S' or 'N' for the identifiers, then 'N', or "S " with the
// title's blanks as '_', a blank and the band with "%lf ".
std::string answerText(const PlotAnswer& answer);
// Read back as "%ld\n", "%c\n", "%c", "%s" and "%lf": every '_' of the title
// becomes a blank again. Nothing when the number or a letter is missing.
std::optional<PlotAnswer> parseAnswer(std::string_view text);

// The whole file, or why it could not be written; nothing when it cannot be read.
Written writeScaleFile(const std::filesystem::path& file, const std::string& text);
std::optional<std::string> readScaleFile(const std::filesystem::path& file);

}  // namespace tavu
