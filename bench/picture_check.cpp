/*
 * Measures how far two rendered pictures agree and hands the verdict to requireSameAnswer. Both
 * are brought to one 32-bit format, then each picture's pixels are looked up in a small window of
 * the other. The worse direction, as a share of the picture, is held against the tolerance.
 */
#include "picture_check.h"

#include "ratio_reporter.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace tavu::bench {

namespace {

bool near(QRgb a, QRgb b, int shade)
{
    // Each channel is judged alone: with shade 2, (10,10,10) matches (12,8,12) but not (13,10,10).
    // Alpha plays no part.
    return std::abs(qRed(a) - qRed(b)) <= shade && std::abs(qGreen(a) - qGreen(b)) <= shade &&
           std::abs(qBlue(a) - qBlue(b)) <= shade;
}

// Pixels of `a` whose colour `b` has nowhere within `reach`.
long long unmatched(const QImage& a, const QImage& b, int reach, int shade)
{
    long long count = 0;
    const int w = a.width(), h = a.height();
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            const QRgb colour = row[x];
            bool found = false;
            // The window is clipped to a's bounds but indexes b, so both must have equal size.
            // With reach 1, x = 0 looks at columns 0 and 1 only.
            for (int v = std::max(0, y - reach); v <= std::min(h - 1, y + reach) && !found; ++v) {
                const auto* other = reinterpret_cast<const QRgb*>(b.constScanLine(v));
                for (int u = std::max(0, x - reach); u <= std::min(w - 1, x + reach) && !found; ++u)
                    found = near(other[u], colour, shade);
            }
            count += !found;
        }
    }
    return count;
}

}  // namespace

void requireSamePicture(const QImage& ours, const QImage& peer, const std::string& pair,
                        PictureAgreement agreement)
{
    requireSameAnswer(ours.size() == peer.size(), pair, "pictures of different sizes");
    const QImage a = ours.convertToFormat(QImage::Format_RGB32);
    const QImage b = peer.convertToFormat(QImage::Format_RGB32);
    // Both directions are needed: a lone black dot on white gives 1 from the picture that has it,
    // but 0 from the other, whose white finds white beside the dot.
    const long long differing =
        std::max(unmatched(a, b, agreement.reach, agreement.shade),
                 unmatched(b, a, agreement.reach, agreement.shade));
    const double share = double(differing) / (double(a.width()) * a.height());
    char text[128];
    std::snprintf(text, sizeof text, "%lld pixels match nowhere within %d, %.4f%% of the picture",
                  differing, agreement.reach, 100 * share);
    // To see what differs: the two pictures, saved where TAVU_BENCH_PICTURES says.
    if (const char* where = std::getenv("TAVU_BENCH_PICTURES"); where && share > agreement.tolerance) {
        a.save(QString::fromStdString(std::string(where) + "/ours.png"));
        b.save(QString::fromStdString(std::string(where) + "/peer.png"));
    }
    requireSameAnswer(share <= agreement.tolerance, pair, text);
    std::printf("%s: the two sides' pictures agree (%s)\n", pair.c_str(), text);
}

}  // namespace tavu::bench
