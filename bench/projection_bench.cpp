// The six transforms over 100,000 points of south-eastern Brazil on SAD 69,
// each beside the peer library's implementation of the same formulas with
// the same parameters. The peer is fed radians, its native unit; ours takes
// degrees as the map window passes them.

#include "carto/projection.h"
#include "ratio_reporter.h"

#include <benchmark/benchmark.h>
#include <proj.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace tavu::bench {
namespace {

constexpr std::size_t pointCount = 100'000;
// Index handed to selectEllipsoid. The peer definitions below spell out the ellipsoid themselves
// through +a and +rf, so a change here must be made there too.
constexpr int sad69 = 2;
// Ours and the peer's may differ by the terms of the meridian series that
// we leave out, nothing more.
constexpr double agreementMetres = 1e-3;

// Parallel arrays, one entry per point: longitude and latitude on the geographic side, x and y on
// the projected side. Both must have the same length, since loops over them take their count from
// the first.
struct Points {
    std::vector<double> first, second;
};

// lon -48..-42, lat -24..-18 (Minas Gerais, Rio de Janeiro, Sao Paulo).
const Points& geographicPoints()
{
    // Built once, on first use, and then shared by every benchmark. The fixed seed keeps the
    // points the same from run to run, so times can be compared.
    static const Points points = [] {
        Points p;
        std::mt19937_64 random(20240517);
        std::uniform_real_distribution<double> lon(-48, -42), lat(-24, -18);
        for (std::size_t i = 0; i < pointCount; ++i) {
            p.first.push_back(lon(random));
            p.second.push_back(lat(random));
        }
        return p;
    }();
    return points;
}

// One projection written twice: as numbers in degrees for our set-up, and as a definition string
// for the peer. The two must describe the same parameters or the agreement check in peer() fails.
// The name is also the key given to projectionByName.
struct Case {
    const char* name;
    double meridian, baseLatitude, parallel1, parallel2;
    const char* peerDefinition;
};

// +approx asks the peer for its shorter series formulas instead of its default, more elaborate
// algorithm, so that both sides do comparable work.
const Case transverseMercator{
    "UTM", -45, 0, 0, 0,
    "+proj=tmerc +approx +lat_0=0 +lon_0=-45 +k_0=0.9996 +x_0=500000 +y_0=10000000 "
    "+a=6378160 +rf=298.25"};
// The central meridian lies 6 to 12 degrees west of the sampled points, so x minus the false
// easting is positive for all of them.
const Case polyconic{
    "POLIC", -54, 0, 0, 0,
    "+proj=poly +lat_0=0 +lon_0=-54 +x_0=10000000 +y_0=10000000 +a=6378160 +rf=298.25"};
// Both parallels fall inside the sampled latitudes, with the origin midway between them. With no
// false easting or northing, points west of -45 or south of -21 get negative coordinates.
const Case lambert{
    "LAMBERT", -45, -21, -19, -23,
    "+proj=lcc +lat_1=-19 +lat_2=-23 +lat_0=-21 +lon_0=-45 +x_0=0 +y_0=0 +a=6378160 "
    "+rf=298.25"};

Projection setUp(const Case& c)
{
    Projection p;
    selectEllipsoid(p, sad69, c.meridian, c.baseLatitude);
    // The text is compared because the name is a plain char pointer. For the other two cases the
    // parallels are never read, hence their zeros.
    if (std::strcmp(c.name, "LAMBERT") == 0)
        initLambert(p, c.meridian, c.baseLatitude, c.parallel1, c.parallel2);
    return p;
}

// Runs the scalar transform outside any timed loop, to prepare inputs and reference results. The
// output is sized beforehand because the transform writes into existing elements.
Points apply(Transform transform, const Projection& p, const Points& in)
{
    Points out{std::vector<double>(in.first.size()), std::vector<double>(in.first.size())};
    for (std::size_t i = 0; i < in.first.size(); ++i)
        transform(p, in.first[i], in.second[i], out.first[i], out.second[i]);
    return out;
}

// The peer's transform in place over whole arrays.
class Peer {
public:
    // proj_create returns null for a definition it cannot use, so callers check valid() before
    // run().
    explicit Peer(const char* definition) : pj_(proj_create(PJ_DEFAULT_CTX, definition)) {}
    ~Peer() { proj_destroy(pj_); }
    // The object owns its PJ handle; a copy would destroy the same handle twice.
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    bool valid() const { return pj_ != nullptr; }
    void run(PJ_DIRECTION direction, Points& points) const
    {
        const std::size_t n = points.first.size();
        // Each coordinate is a packed array of n doubles, hence the stride of sizeof(double).
        // Height and time are absent: null pointers with zero lengths. Results overwrite the
        // input, so a caller that still needs it passes a copy.
        proj_trans_generic(pj_, direction, points.first.data(), sizeof(double), n,
                           points.second.data(), sizeof(double), n, nullptr, 0, 0, nullptr, 0, 0);
    }

private:
    PJ* pj_;
};

Points toRadians(const Points& degrees)
{
    // Works on a copy, as the shared points must stay in degrees for the other benchmarks. For
    // example, -45 becomes about -0.785.
    Points radians = degrees;
    for (double& v : radians.first)
        v *= degToRad;
    for (double& v : radians.second)
        v *= degToRad;
    return radians;
}

// Gives the largest difference in a single coordinate, not a distance: a point off by 3 in one and
// 4 in the other yields 4. The scale brings b into a's unit and leaves a untouched.
double largestGap(const Points& a, const Points& b, double scale)
{
    double gap = 0;
    for (std::size_t i = 0; i < a.first.size(); ++i)
        gap = std::max({gap, std::fabs(a.first[i] - b.first[i] * scale),
                        std::fabs(a.second[i] - b.second[i] * scale)});
    return gap;
}

void ours(benchmark::State& state, const Case& c, bool forward)
{
    const Projection p = setUp(c);
    const TransformPair pair = *projectionByName(c.name);
    const Points& geographic = geographicPoints();
    // The inverse needs projected input, so our own forward transform makes it here, before timing
    // begins.
    const Points input = forward ? geographic : apply(pair.forward, p, geographic);
    const Transform transform = forward ? pair.forward : pair.inverse;
    // Allocated once ahead of the loop, so the times hold no allocation.
    Points output{std::vector<double>(pointCount), std::vector<double>(pointCount)};
    for (auto _ : state) {
        for (std::size_t i = 0; i < pointCount; ++i)
            transform(p, input.first[i], input.second[i], output.first[i], output.second[i]);
        // Nothing reads the output afterwards. These calls make the compiler treat the writes as
        // used, so it cannot drop the work being timed.
        benchmark::DoNotOptimize(output.first.data());
        benchmark::DoNotOptimize(output.second.data());
        benchmark::ClobberMemory();
    }
    // Counts points rather than passes: 40 iterations report 4,000,000 items.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * pointCount));
}

// The array entry point over the same points, in one call.
void oursArray(benchmark::State& state, const Case& c, bool forward)
{
    const Projection p = setUp(c);
    const TransformPair pair = *projectionByName(c.name);
    const Points& geographic = geographicPoints();
    const Points input = forward ? geographic : apply(pair.forward, p, geographic);
    const ArrayTransform array = forward ? pair.forwardArray : pair.inverseArray;
    Points output{std::vector<double>(pointCount), std::vector<double>(pointCount)};
    for (auto _ : state) {
        // Input and output are separate arrays, so the input survives each pass and needs no
        // restoring, unlike in peer().
        array(p, pointCount, input.first.data(), input.second.data(), output.first.data(),
              output.second.data());
        benchmark::DoNotOptimize(output.first.data());
        benchmark::DoNotOptimize(output.second.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * pointCount));
}

void peer(benchmark::State& state, const Case& c, bool forward)
{
    const Peer peer(c.peerDefinition);
    if (!peer.valid()) {
        // SkipWithError only marks the run as failed; the return keeps the null handle from being
        // used.
        state.SkipWithError("the peer does not know the projection");
        return;
    }
    // The same input as ours: the points, or our projection of them.
    const Projection p = setUp(c);
    const TransformPair pair = *projectionByName(c.name);
    const Points& geographic = geographicPoints();
    // Serves both directions: the expected result for the forward check, and the input for the
    // inverse.
    const Points projected = apply(pair.forward, p, geographic);
    const Points input = forward ? toRadians(geographic) : projected;

    // run() overwrites its argument, so the check uses a copy and leaves the input whole for the
    // timed loop.
    Points check = input;
    peer.run(forward ? PJ_FWD : PJ_INV, check);
    // Forward results are in metres on both sides. The inverse is held against the degrees our
    // projection started from: the peer's radians become degrees, and the gap is then scaled to
    // metres at 111320 per degree. The limit of 0.001 m thus allows about 0.000000009 degree. A
    // longitude gap counts as if on the equator, which slightly overstates it at these latitudes.
    const double gap = forward ? largestGap(projected, check, 1)
                               : largestGap(geographic, check, radToDeg) * 111320;
    requireSameAnswer(gap <= agreementMetres,
                      std::string(c.name) + (forward ? " forward" : " inverse"),
                      "the points lie up to " + std::to_string(gap) + " m apart");

    // Already has the input's size, so the copies in the loop fit without allocating.
    Points work = input;
    for (auto _ : state) {
        // Without a fresh copy, the second forward pass would take the metres left by the first as
        // radians. The pause keeps the copying out of the time.
        state.PauseTiming();  // the peer works in place
        std::copy(input.first.begin(), input.first.end(), work.first.begin());
        std::copy(input.second.begin(), input.second.end(), work.second.begin());
        state.ResumeTiming();
        peer.run(forward ? PJ_FWD : PJ_INV, work);
        benchmark::DoNotOptimize(work.first.data());
        benchmark::DoNotOptimize(work.second.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * pointCount));
}

// BENCHMARK takes a function of the state alone and reports it under its own name, so each
// projection and direction gets a small wrapper.
void TransverseMercatorForward(benchmark::State& state) { ours(state, transverseMercator, true); }
void TransverseMercatorInverse(benchmark::State& state) { ours(state, transverseMercator, false); }
void PolyconicForward(benchmark::State& state) { ours(state, polyconic, true); }
void PolyconicInverse(benchmark::State& state) { ours(state, polyconic, false); }
void LambertForward(benchmark::State& state) { ours(state, lambert, true); }
void LambertInverse(benchmark::State& state) { ours(state, lambert, false); }

void TransverseMercatorForwardArray(benchmark::State& state) { oursArray(state, transverseMercator, true); }
void TransverseMercatorInverseArray(benchmark::State& state) { oursArray(state, transverseMercator, false); }
void PolyconicForwardArray(benchmark::State& state) { oursArray(state, polyconic, true); }
void PolyconicInverseArray(benchmark::State& state) { oursArray(state, polyconic, false); }
void LambertForwardArray(benchmark::State& state) { oursArray(state, lambert, true); }
void LambertInverseArray(benchmark::State& state) { oursArray(state, lambert, false); }

void PeerTransverseMercatorForward(benchmark::State& state) { peer(state, transverseMercator, true); }
void PeerTransverseMercatorInverse(benchmark::State& state) { peer(state, transverseMercator, false); }
void PeerPolyconicForward(benchmark::State& state) { peer(state, polyconic, true); }
void PeerPolyconicInverse(benchmark::State& state) { peer(state, polyconic, false); }
void PeerLambertForward(benchmark::State& state) { peer(state, lambert, true); }
void PeerLambertInverse(benchmark::State& state) { peer(state, lambert, false); }


// Every transform, ours and the peer's, the same number of times.
constexpr int iterations = 40;
// Each scalar benchmark is registered next to its peer, with the same count and unit. Apply hands
// the new benchmark to paired, whose result takes the unit.
BENCHMARK(TransverseMercatorForward)->Apply([](auto* b) { paired(b, iterations)->Unit(benchmark::kMicrosecond); });
BENCHMARK(PeerTransverseMercatorForward)->Apply([](auto* b) { paired(b, iterations)->Unit(benchmark::kMicrosecond); });
BENCHMARK(TransverseMercatorInverse)->Apply([](auto* b) { paired(b, iterations)->Unit(benchmark::kMicrosecond); });
BENCHMARK(PeerTransverseMercatorInverse)->Apply([](auto* b) { paired(b, iterations)->Unit(benchmark::kMicrosecond); });
BENCHMARK(PolyconicForward)->Apply([](auto* b) { paired(b, iterations)->Unit(benchmark::kMicrosecond); });
BENCHMARK(PeerPolyconicForward)->Apply([](auto* b) { paired(b, iterations)->Unit(benchmark::kMicrosecond); });
BENCHMARK(PolyconicInverse)->Apply([](auto* b) { paired(b, iterations)->Unit(benchmark::kMicrosecond); });
BENCHMARK(PeerPolyconicInverse)->Apply([](auto* b) { paired(b, iterations)->Unit(benchmark::kMicrosecond); });
BENCHMARK(LambertForward)->Apply([](auto* b) { paired(b, iterations)->Unit(benchmark::kMicrosecond); });
BENCHMARK(PeerLambertForward)->Apply([](auto* b) { paired(b, iterations)->Unit(benchmark::kMicrosecond); });
BENCHMARK(LambertInverse)->Apply([](auto* b) { paired(b, iterations)->Unit(benchmark::kMicrosecond); });
BENCHMARK(PeerLambertInverse)->Apply([](auto* b) { paired(b, iterations)->Unit(benchmark::kMicrosecond); });
// The array runs have no peer entries of their own; the peer runs above also process all the
// points in one call, over the same inputs.
BENCHMARK(TransverseMercatorForwardArray)->Apply([](auto* b) { paired(b, iterations)->Unit(benchmark::kMicrosecond); });
BENCHMARK(TransverseMercatorInverseArray)->Apply([](auto* b) { paired(b, iterations)->Unit(benchmark::kMicrosecond); });
BENCHMARK(PolyconicForwardArray)->Apply([](auto* b) { paired(b, iterations)->Unit(benchmark::kMicrosecond); });
BENCHMARK(LambertForwardArray)->Apply([](auto* b) { paired(b, iterations)->Unit(benchmark::kMicrosecond); });
BENCHMARK(PolyconicInverseArray)->Apply([](auto* b) { paired(b, iterations)->Unit(benchmark::kMicrosecond); });
BENCHMARK(LambertInverseArray)->Apply([](auto* b) { paired(b, iterations)->Unit(benchmark::kMicrosecond); });

}  // namespace
}  // namespace tavu::bench
