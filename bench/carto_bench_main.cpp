// Projections side by side with a peer library, and the spatial search over
// large coordinate files.

#include "ratio_reporter.h"

#include <benchmark/benchmark.h>

#include <string>

int main(int argc, char** argv)
{
    tavu::bench::initializeInterleaved(argc, argv);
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
    // At least twice the peer's throughput per point, three times as arrays.
    for (const char* name : {"TransverseMercatorForward", "TransverseMercatorInverse",
                             "PolyconicForward", "PolyconicInverse", "LambertForward",
                             "LambertInverse"}) {
        reporter.setGoal(name, 0.5);
        reporter.setGoal(std::string(name) + "Array", 1.0 / 3);
    }
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
