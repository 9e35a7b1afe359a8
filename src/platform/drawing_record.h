#pragma once

#include "platform/recording_surface.h"

#include <string>

namespace tavu {

// The calls a RecordingSurface kept, as text, one a line, in logical units
// with the integers actually drawn (docs/drawing_record.md): a `pen` line
// before a call that strokes with another pen than the last one written, a
// `brush` line before a call that fills with another brush, a `clip` line
// where the clip region changes; polylines and polygons of fewer than two
// points and paths without a point are left out. Colours are written as the
// surface draws them (palette-relative ones as their palette entry).
std::string drawingRecord(const RecordingSurface& surface);

}  // namespace tavu
