#pragma once

#include "render/page_transform.h"
#include "themes/image_descriptor.h"
#include "themes/render_context.h"

namespace tavu {

// Converts the descriptor's corner from the image's projection to the study
// area's, once: the descriptor then names the area's projection. False when
// the image's projection cannot be set up (an unknown name or ellipsoid,
// Lambert parallels symmetric about the equator) or the corner does not
// convert; such an image is not drawn.
bool reprojectImageCorner(ImageDescriptor& descriptor, const RenderContext& context);

// Draws an IMAGEM theme on the map window, one band in grey or three as red,
// green and blue, from the image's upper-left pixel centred on the
// descriptor's corner: each image pixel a rectangle while it is larger than a
// device pixel either way, else the image point-sampled with at most one
// image line a device row. Only band-sequential images are drawn; a BIP or
// BIL one is said once and draws nothing. An image file shorter than its
// descriptor says is drawn as far as it goes.
void drawImageTheme(const RenderContext& context, const ThemeFiles& files,
                    ImageDescriptor& descriptor);

// The same on a printer page, the context's transform and visible rectangle
// being the page's map area (page.map(), 0 to width and height): always
// rectangles, colours plain, each corner offset by the page's dx and dy.
void plotImageTheme(const RenderContext& context, const PageTransform& page,
                    const ThemeFiles& files, ImageDescriptor& descriptor);

}  // namespace tavu
