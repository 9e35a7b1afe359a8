#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <optional>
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

// benchmark::Initialize with the repetitions of every benchmark interleaved
// in random order, so that a burst of load on the shared machine falls on
// both sides of a pair rather than on one.
void initializeInterleaved(int& argc, char** argv);

// A ratio means nothing when the two sides did not compute the same thing:
// the bench stops, saying which pair and how they differ.
void requireSameAnswer(bool same, const std::string& pair, const std::string& difference);

// The console report, then for each pair of benchmarks (ours, a peer's) our
// time over the peer's and its inverse, our speed-up, so that both are
// measured in one run. A benchmark run with repetitions counts by its median.
// A peer named "A|B" is the faster of A and B (the table says which). The
// machine's load is printed at the start and at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    explicit RatioReporter(std::vector<std::pair<std::string, std::string>> pairs);
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

    // A pair's goal: our time at most `ratio` times the peer's.
    void setGoal(const std::string& ours, double ratio) { goals_[ours] = ratio; }
    // The same for one of several peers of `ours`.
    void setGoal(const std::string& ours, const std::string& peer, double ratio)
    {
        goals_[ours + "|" + peer] = ratio;
    }
    // A benchmark's time per iteration in its own time unit (its median when
    // repeated).
    std::optional<double> time(const std::string& name) const;

    // The 1, 5 and 15 minute load averages and the processor count.
    static std::string machineLoad();

private:
    std::vector<std::pair<std::string, std::string>> pairs_;
    std::map<std::string, double> seconds_;
    std::map<std::string, bool> fromMedian_;
    std::map<std::string, double> goals_;
    std::string loadAtStart_;
};

}  // namespace tavu::bench
