#include "plot/plot_form.h"

#include <algorithm>
#include <charconv>
#include <cinttypes>
#include <cstdio>

namespace tavu {

namespace {

std::string numberText(std::int64_t n)
{
    char text[32];
    std::snprintf(text, sizeof text, "%" PRId64, n);
    return text;
}

// The typed denominator: digits only (none reads as 0); nothing for any
// other character or a number beyond 64 bits.
std::optional<std::int64_t> typedDenominator(std::string_view field)
{
    if (!std::ranges::all_of(field, [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    if (field.empty())
        return 0;
    std::int64_t n = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), n);
    if (error != std::errc() || end != field.data() + field.size())
        return std::nullopt;
    return n;
}

}  // namespace

PlotForm::PlotForm(const PageData& data)
    : data_(data), minimum_(data.minimum), denominator_(numberText(data.minimum))
{
}

void PlotForm::checkTitle(bool on)
{
    titled_ = on;
    minimum_ = minimumWithTitle(data_, on);
    denominator_ = numberText(minimum_);
}

PlotForm::Outcome PlotForm::confirm()
{
    const auto n = typedDenominator(denominator_);
    if (!n)
        return Outcome::Cancelled;
    if (*n < minimum_) {
        denominator_ = numberText(minimum_);
        return Outcome::Incompatible;
    }
    if (titled_ && (title_.empty() || title_ == " "))
        return Outcome::NoTitle;
    answer_.denominator = *n;
    answer_.identifiers = identifiers_;
    answer_.title.reset();
    answer_.titleBand = 0;
    if (titled_) {
        answer_.title = title_;
        answer_.titleBand = std::max(double(data_.titleHeight), data_.halfBand);
    }
    return Outcome::Confirmed;
}

PlotForm::Outcome confirmPlotForm(PlotForm& form, Ui& ui, WindowHandle owner,
                                  const std::filesystem::path& scaleFile)
{
    const PlotForm::Outcome outcome = form.confirm();
    switch (outcome) {
    case PlotForm::Outcome::Incompatible:
        ui.message(owner, "Escala incompativel !", plotDialogTitle, Icon::Stop, Buttons::Ok);
        break;
    case PlotForm::Outcome::NoTitle:
        ui.message(owner, "O titulo nao foi informado !", plotDialogTitle, Icon::Stop,
                   Buttons::Ok);
        break;
    case PlotForm::Outcome::Confirmed:
        if (Written written = writeScaleFile(scaleFile, answerText(form.answer())); !written) {
            tellWriteFailure(ui, owner, written.failure());
            return PlotForm::Outcome::Cancelled;
        }
        break;
    case PlotForm::Outcome::Cancelled:
        break;
    }
    return outcome;
}

}  // namespace tavu
