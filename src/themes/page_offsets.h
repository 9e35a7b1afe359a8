#pragma once

namespace tavu {

// Where the map area lies on a printer page: a renderer's printer form works
// in map-area units (the context's transform is the page's X0, Y0 and k, its
// visible rectangle the map area W x H from 0) and adds these where a page
// coordinate is drawn: x + dx, y - dy.
struct PageOffsets {
    double dx = 0;
    double dy = 0;
};

}  // namespace tavu
