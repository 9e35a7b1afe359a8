/*
 * Turns a .DOI text file into an ImageDescriptor and completes it with the composition the user
 * chooses. setupImageTheme reads the file first, so no question is asked about an image whose
 * descriptor cannot be opened, then asks for the kind and after it for the band or bands. The
 * names read from the file are offered with the band questions and the answers are checked against
 * them. A cancel at a question gives a null pointer and the half-filled descriptor is dropped.
 */
#include "themes/image_descriptor.h"

#include "themes/descriptor_lines.h"

#include <algorithm>
#include <limits>

namespace tavu {

namespace {

// Saturates instead of wrapping: a band count of 70000 becomes 32767, where a plain cast to 16
// bits would give 4464.
template <typename Int>
Int clamped(std::int64_t value)
{
    return Int(std::clamp<std::int64_t>(value, std::numeric_limits<Int>::min(),
                                        std::numeric_limits<Int>::max()));
}

// The limit is the number of names read, which is below the descriptor's band count when the file
// ends early.
bool validBand(int band, const std::vector<std::string>& names)
{
    return band >= 1 && std::size_t(band) <= names.size();
}

}  // namespace

std::optional<ImageDescription> readImageDescriptor(const DriveMap& drives, std::string_view path)
{
    auto text = TextReader::open(drives, path);
    if (!text)
        return std::nullopt;
    DescriptorLines in(std::move(*text), imageDescriptorLineLimit);
    ImageDescription result;
    ImageDescriptor& d = result.descriptor;
    // The fields are known by position alone, so the reads and skips must keep this order.
    in.skip(1);  // the title
    d.projection = in.word(imageProjectionLimit);
    d.centralMeridian = in.real();
    d.ellipsoid = in.integer();
    d.baseLatitude = in.real();
    d.parallel1 = in.real();
    d.parallel2 = in.real();
    in.skip(1);
    d.cornerX = in.real();
    d.cornerY = in.real();
    in.skip(2);
    d.pixelWidth = float(in.real());
    d.pixelHeight = float(in.real());
    in.skip(2);
    d.headerLength = clamped<std::int32_t>(in.integer());
    d.columns = clamped<std::int32_t>(in.integer());
    d.lines = clamped<std::int32_t>(in.integer());
    d.layout = in.word(3);
    d.bandCount = clamped<std::int16_t>(in.integer());
    // One description a band, as far as the file holds them.
    std::string line;
    // A zero or negative count reads no names.
    for (int band = 0; band < d.bandCount && in.line(line); ++band) {
        if (line.size() > bandDescriptionLimit)
            line.resize(bandDescriptionLimit);
        result.bandNames.push_back(line);
    }
    return result;
}

std::shared_ptr<ImageDescriptor> setupImageTheme(Ui& ui, WindowHandle owner,
                                                 const DriveMap& drives, std::string_view path,
                                                 ImageCompositionAsker& asker)
{
    auto description = readImageDescriptor(drives, path);
    if (!description) {
        ui.message(owner, "Nao foi encontrado o arquivo .DOI !", imageCaption, Icon::Stop,
                   Buttons::Ok);
        return nullptr;
    }
    ImageDescriptor& d = description->descriptor;
    const auto& names = description->bandNames;
    const auto kind = asker.askKind();
    if (!kind)
        return nullptr;
    d.composition.kind = *kind;
    if (*kind == 'c') {
        int band = 1;
        // A one-band image skips the name check too, so a missing description line does not stop
        // it.
        if (d.bandCount != 1) {
            const auto chosen = asker.askGreyBand(names);
            if (!chosen || !validBand(*chosen, names))
                return nullptr;
            band = *chosen;
        }
        d.composition.bands = {std::int16_t(band), std::int16_t(band), std::int16_t(band)};
    } else {
        const auto chosen = asker.askColourBands(names);
        if (!chosen || !std::ranges::all_of(*chosen, [&](int b) { return validBand(b, names); }))
            return nullptr;
        d.composition.bands = {std::int16_t((*chosen)[0]), std::int16_t((*chosen)[1]),
                               std::int16_t((*chosen)[2])};
    }
    return std::make_shared<ImageDescriptor>(std::move(d));
}

}  // namespace tavu
