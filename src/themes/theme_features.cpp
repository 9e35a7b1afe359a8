#include "themes/theme_features.h"

#include "themes/theme_messages.h"

namespace tavu {

void forEachFeature(const RenderContext& context, const ThemeFiles& files, LegendLayout layout,
                    std::string_view caption,
                    const std::function<void(const Legend&, const Feature&)>& draw)
{
    const std::string legendPath = inDirectory(context.directory, files.legend);
    const auto legend = readLegend(context.drives, legendPath, layout);
    if (!legend) {
        reportThemeError(context, caption, ThemeError::MissingLegend, legendPath);
        return;
    }
    const std::string dataPath = inDirectory(context.directory, files.data);
    FeatureFile data(context.drives.openFile(dataPath));
    if (!data.isOpen()) {
        reportThemeError(context, caption, ThemeError::MissingData, dataPath);
        return;
    }
    Feature feature;
    for (;;) {
        switch (data.next(feature)) {
        case FeatureRead::Entity: draw(*legend, feature); break;
        case FeatureRead::TooMany:
            reportThemeError(context, caption, ThemeError::TooManyPoints, feature.key);
            break;
        case FeatureRead::Cut:
            reportThemeError(context, caption, ThemeError::CutData, dataPath);
            return;
        case FeatureRead::End: return;
        }
    }
}

}  // namespace tavu
