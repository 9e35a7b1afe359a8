#pragma once

#include <QImage>

#include <string>

namespace tavu::bench {

// How near two pictures must be for a pair's times to be compared: a pixel
// of either matches when the other has its colour within `reach` pixels
// (0: at the same place; 1: where the two round a vertex to neighbouring
// pixels), each of red, green and blue within `shade` (0: exactly; more for
// antialiased glyphs placed a fraction of a pixel apart), and at most
// `tolerance` of the pixels may match nowhere.
struct PictureAgreement {
    int reach = 0;
    double tolerance = 0;
    int shade = 0;
};

// Stops the bench unless the two pictures have the same size and agree.
void requireSamePicture(const QImage& ours, const QImage& peer, const std::string& pair,
                        PictureAgreement agreement = {});

}  // namespace tavu::bench
