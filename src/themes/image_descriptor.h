#pragma once

#include "platform/drive_map.h"
#include "platform/ui.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavu {

inline constexpr std::size_t imageDescriptorLineLimit = 198;
inline constexpr std::size_t imageProjectionLimit = 10;
inline constexpr std::size_t bandDescriptionLimit = 80;
inline constexpr std::string_view imageCaption = "Display de Imagem";

// How the chosen image is shown: grey from one band, or red, green and blue
// from three (bands counted from 1).
struct ImageComposition {
    char kind = 'c';  // 'c' grey, 'r' colour
    std::array<std::int16_t, 3> bands{1, 1, 1};  // grey: bands[0]
};

// A .DOI descriptor as the renderer keeps it, with the user's composition.
struct ImageDescriptor {
    std::string projection;  // "UTM", "POLIC" or "LAMBERT"
    double centralMeridian = 0;
    std::int64_t ellipsoid = 0;
    double baseLatitude = 0;
    double parallel1 = 0;
    double parallel2 = 0;
    // The centre of the upper-left pixel, metres in the image's projection.
    double cornerX = 0;
    double cornerY = 0;
    float pixelWidth = 0;
    float pixelHeight = 0;
    std::int32_t headerLength = 0;
    std::int32_t columns = 0;
    std::int32_t lines = 0;
    std::string layout;  // "BSQ", "BIP" or "BIL"
    std::int16_t bandCount = 0;
    ImageComposition composition;
    // A layout that is not drawn is said once, at the first drawing.
    bool layoutReported = false;
};

struct ImageDescription {
    ImageDescriptor descriptor;
    std::vector<std::string> bandNames;  // in file order, each cut to 80 characters
};

// Reads a descriptor; nothing when the file cannot be opened.
std::optional<ImageDescription> readImageDescriptor(const DriveMap& drives, std::string_view path);

// The three questions of the image composition, as the dialogs or a batch
// run answer them; nothing is a cancel (or an incomplete "Ok").
class ImageCompositionAsker {
public:
    virtual ~ImageCompositionAsker() = default;
    // "Tipo de Apresentacao": 'c' or 'r'.
    virtual std::optional<char> askKind() = 0;
    // "Banda para Visualizacao": a band from 1.
    virtual std::optional<int> askGreyBand(const std::vector<std::string>& bandNames) = 0;
    // "Bandas para Visualizacao RGB": red, green, blue from 1.
    virtual std::optional<std::array<int, 3>> askColourBands(
        const std::vector<std::string>& bandNames) = 0;
};

// The image theme's setup when it is chosen: the descriptor read (missing:
// "Nao foi encontrado o arquivo .DOI !" owned by `owner`) and the
// composition asked for; a one-band image in grey takes band 1 without
// asking. Nothing when the descriptor is missing or the questions end
// without a composition.
std::shared_ptr<ImageDescriptor> setupImageTheme(Ui& ui, WindowHandle owner,
                                                 const DriveMap& drives, std::string_view path,
                                                 ImageCompositionAsker& asker);

}  // namespace tavu
