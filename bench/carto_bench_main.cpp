// Projections side by side with a peer library, and the spatial search over
// large coordinate files.

#include "ratio_reporter.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // Each projection's forward and inverse against the peer doing the same formulas.
    tavu::bench::RatioReporter reporter({
        {"TransverseMercatorForward", "PeerTransverseMercatorForward"},
        {"TransverseMercatorInverse", "PeerTransverseMercatorInverse"},
        {"PolyconicForward", "PeerPolyconicForward"},
        {"PolyconicInverse", "PeerPolyconicInverse"},
        {"LambertForward", "PeerLambertForward"},
        {"LambertInverse", "PeerLambertInverse"},
        {"TransverseMercatorForwardArray", "PeerTransverseMercatorForward"},
        {"TransverseMercatorInverseArray", "PeerTransverseMercatorInverse"},
        {"PolyconicForwardArray", "PeerPolyconicForward"},
        {"PolyconicInverseArray", "PeerPolyconicInverse"},
        {"LambertForwardArray", "PeerLambertForward"},
        {"LambertInverseArray", "PeerLambertInverse"},
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
