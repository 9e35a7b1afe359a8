#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace tavu::bench {

// Ratios are taken between medians of this many repetitions.
inline constexpr int pairRepetitions = 5;

// One side of a pair: a fixed number of iterations, the same for ours and
// the peer, repeated pairRepetitions times.
benchmark::internal::Benchmark* paired(benchmark::internal::Benchmark* bench,
                                       benchmark::IterationCount iterations);

// The console report, then for each pair of benchmarks (ours, a peer's) our
// time over the peer's and its inverse, our speed-up, so that both are
// measured in one run. A benchmark run with repetitions counts by its median.
// The machine's load average is printed before and after.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    explicit RatioReporter(std::vector<std::pair<std::string, std::string>> pairs)
        : pairs_(std::move(pairs))
    {
    }
    bool ReportContext(const Context& context) override;
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    std::vector<std::pair<std::string, std::string>> pairs_;
    std::map<std::string, double> seconds_;
    std::map<std::string, bool> fromMedian_;
};

}  // namespace tavu::bench
