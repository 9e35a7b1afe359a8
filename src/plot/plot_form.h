#pragma once

#include "platform/ui.h"
#include "plot/page_layout.h"
#include "plot/scale_file.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace tavu {

inline constexpr std::string_view plotDialogTitle = "Plotagem";
// What the denominator and title fields hold at most.
inline constexpr std::size_t denominatorFieldLimit = 19;
inline constexpr std::size_t titleFieldLimit = 99;

// "Plotagem" without its window: the denominator field, the "Titulo" check
// box with its field and the identifiers' check box, over the page data.
class PlotForm {
public:
    explicit PlotForm(const PageData& data);

    // What the denominator field shows.
    const std::string& denominatorField() const { return denominator_; }
    std::int64_t minimum() const { return minimum_; }
    bool titled() const { return titled_; }

    void typeDenominator(std::string_view text)
    {
        denominator_ = text.substr(0, denominatorFieldLimit);
    }
    void typeTitle(std::string_view cp1252) { title_ = cp1252.substr(0, titleFieldLimit); }
    // The minimum follows: a title taller than half the band may raise it.
    void checkTitle(bool on);
    void checkIdentifiers(bool on) { identifiers_ = on; }

    enum class Outcome {
        Confirmed,     // the answer is ready
        Cancelled,     // the denominator is not a number: closed as "Cancela"
        Incompatible,  // below the minimum: the minimum is back in the field
        NoTitle,       // "Titulo" checked with an empty title
    };
    Outcome confirm();
    // After Confirmed.
    const PlotAnswer& answer() const { return answer_; }

private:
    PageData data_;
    std::int64_t minimum_;
    std::string denominator_;
    std::string title_;
    bool titled_ = false;
    bool identifiers_ = false;
    PlotAnswer answer_;
};

// "Ok" of the dialog: the form's confirmation with its messages (caption
// "Plotagem", error icon, owned by `owner`), and when confirmed the answer
// written over `scaleFile`. Confirmed only when it could be written.
PlotForm::Outcome confirmPlotForm(PlotForm& form, Ui& ui, WindowHandle owner,
                                  const std::filesystem::path& scaleFile);

}  // namespace tavu
