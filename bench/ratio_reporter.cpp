/*
 * Keeps one time per benchmark as runs are reported and, when all have run, prints the ratio of
 * each pair whose two sides were measured. ReportRuns fills a map keyed by what pairName builds,
 * and Finalize looks up both sides of a pair there, so the names given in the pairs and goals must
 * have that same form. The stored times are in each benchmark's own unit, so the two sides of a
 * pair must share one. The free functions serve the bench programs before the run: fixed
 * iterations, interleaving and the check of answers.
 */
#include "ratio_reporter.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <thread>

namespace tavu::bench {

namespace {

// A benchmark as the pairs name it: its name and arguments, without the
// timing options (a minimum time, a count of iterations) it was run with.
std::string pairName(const benchmark::BenchmarkReporter::Run& run)
{
    const auto& name = run.run_name;
    return name.args.empty() ? name.function_name : name.function_name + "/" + name.args;
}

std::vector<std::string> alternatives(const std::string& peer)
{
    std::vector<std::string> names;
    for (std::size_t start = 0;;) {
        std::size_t bar = peer.find('|', start);
        // For the last name bar is npos, and substr cuts the oversized count at the end of the
        // string: "A|B" gives "A" from 0, then "B" from 2.
        names.push_back(peer.substr(start, bar - start));
        if (bar == std::string::npos)
            return names;
        start = bar + 1;
    }
}

}  // namespace

benchmark::internal::Benchmark* paired(benchmark::internal::Benchmark* bench,
                                       benchmark::IterationCount iterations)
{
    return bench->Iterations(iterations)->Repetitions(pairRepetitions)->DisplayAggregatesOnly(true);
}

void initializeInterleaved(int& argc, char** argv)
{
    // Static, like the array below, so that the argument strings stay valid after this function
    // returns.
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    static std::vector<char*> arguments;
    arguments.assign(argv, argv + argc);
    // Right after the program's name, so that the same flag given on the command line is parsed
    // later and wins.
    arguments.insert(arguments.begin() + 1, interleave);
    arguments.push_back(nullptr);
    int count = argc + 1;
    benchmark::Initialize(&count, arguments.data());
    argc = count;
}

void requireSameAnswer(bool same, const std::string& pair, const std::string& difference)
{
    if (same)
        return;
    std::fprintf(stderr, "%s: the two sides give different answers (%s); no ratio is taken\n",
                 pair.c_str(), difference.c_str());
    std::exit(1);
}

RatioReporter::RatioReporter(std::vector<std::pair<std::string, std::string>> pairs)
    : pairs_(std::move(pairs)), loadAtStart_(machineLoad())
{
}

std::string RatioReporter::machineLoad()
{
    std::string one, five, fifteen;
    // Where the file cannot be read the three stay empty, and the line still gives the processors.
    std::ifstream("/proc/loadavg") >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen + " (1, 5, 15 min) on " +
           std::to_string(std::thread::hardware_concurrency()) + " processors";
}

void RatioReporter::ReportRuns(const std::vector<Run>& runs)
{
    for (const auto& run : runs) {
        if (run.error_occurred)
            continue;
        const std::string name = pairName(run);
        if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
            seconds_[name] = run.GetAdjustedRealTime();
            // From here on a single repetition reported under this name no longer replaces the
            // median.
            fromMedian_[name] = true;
        } else if (run.run_type == Run::RT_Iteration && run.iterations > 0 && !fromMedian_[name]) {
            seconds_[name] = run.GetAdjustedRealTime();
        }
    }
    ConsoleReporter::ReportRuns(runs);
}

std::optional<double> RatioReporter::time(const std::string& name) const
{
    auto found = seconds_.find(name);
    if (found == seconds_.end())
        return std::nullopt;
    return found->second;
}

void RatioReporter::Finalize()
{
    ConsoleReporter::Finalize();
    std::printf("\n%-36s %-40s %12s %14s %10s\n", "ours", "peer", "time ratio", "our speed-up",
                "goal");
    for (const auto& [ours, peer] : pairs_) {
        auto a = seconds_.find(ours);
        const std::map<std::string, double>::const_iterator none = seconds_.end();
        auto b = none;
        for (const std::string& candidate : alternatives(peer)) {
            auto found = seconds_.find(candidate);
            if (found != none && (b == none || found->second < b->second))
                b = found;
        }
        // A side that was filtered out or failed has no time, and its pair gets no row.
        if (a == none || b == none || b->second <= 0)
            continue;
        const double ratio = a->second / b->second;
        std::string goal;
        // A goal for this very peer, written as in the pair with its bars, goes before the general
        // one for ours.
        auto g = goals_.find(ours + "|" + peer);
        if (g == goals_.end())
            g = goals_.find(ours);
        if (g != goals_.end()) {
            char text[32];
            std::snprintf(text, sizeof text, "<=%.2f %s", g->second,
                          ratio <= g->second ? "met" : "missed");
            goal = text;
        }
        std::printf("%-36s %-40s %12.3f %13.2fx %10s\n", ours.c_str(), b->first.c_str(), ratio,
                    1 / ratio, goal.c_str());
    }
    std::printf("\nmachine load at the start: %s\n", loadAtStart_.c_str());
    std::printf("machine load at the end:   %s\n", machineLoad().c_str());
}

}  // namespace tavu::bench
