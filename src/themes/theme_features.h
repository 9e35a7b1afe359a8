#pragma once

#include "themes/feature_file.h"
#include "themes/legend.h"
#include "themes/render_context.h"

#include <functional>
#include <string_view>

namespace tavu {

// What the line and polygon renderers share: read the theme's legend, open
// its data file and hand every readable entity to `draw`, in file order.
// A legend or data file that cannot be opened is reported and nothing is
// drawn; an entity of too many points is reported and passed over; a file
// that ends inside an entity is reported once everything before it is drawn.
// Messages carry `caption`.
void forEachFeature(const RenderContext& context, const ThemeFiles& files, LegendLayout layout,
                    std::string_view caption,
                    const std::function<void(const Legend&, const Feature&)>& draw);

}  // namespace tavu
