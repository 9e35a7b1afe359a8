#include "ratio_reporter.h"

#include <cstdio>

namespace tavu::bench {

namespace {

// A benchmark as the pairs name it: its name and arguments, without the
// timing options (a minimum time, a count of iterations) it was run with.
std::string pairName(const benchmark::BenchmarkReporter::Run& run)
{
    const auto& name = run.run_name;
    return name.args.empty() ? name.function_name : name.function_name + "/" + name.args;
}

// The machine's load average as the kernel gives it (1, 5 and 15 minutes).
void printLoad(const char* when)
{
    double load[3] = {-1, -1, -1};
    if (std::FILE* f = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(f, "%lf %lf %lf", &load[0], &load[1], &load[2]) != 3)
            load[0] = -1;
        std::fclose(f);
    }
    if (load[0] >= 0)
        std::printf("machine load %s: %.2f %.2f %.2f (1, 5, 15 min)\n", when, load[0], load[1],
                    load[2]);
}

}  // namespace

benchmark::internal::Benchmark* paired(benchmark::internal::Benchmark* bench,
                                       benchmark::IterationCount iterations)
{
    return bench->Iterations(iterations)->Repetitions(pairRepetitions)->DisplayAggregatesOnly(true);
}

bool RatioReporter::ReportContext(const Context& context)
{
    printLoad("before");
    return ConsoleReporter::ReportContext(context);
}

void RatioReporter::ReportRuns(const std::vector<Run>& runs)
{
    for (const auto& run : runs) {
        if (run.error_occurred || run.iterations <= 0)
            continue;
        const std::string name = pairName(run);
        if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
            seconds_[name] = run.GetAdjustedRealTime();
            fromMedian_[name] = true;
        } else if (run.run_type == Run::RT_Iteration && !fromMedian_[name]) {
            seconds_[name] = run.GetAdjustedRealTime();
        }
    }
    ConsoleReporter::ReportRuns(runs);
}

void RatioReporter::Finalize()
{
    ConsoleReporter::Finalize();
    std::printf("\n");
    printLoad("after");
    std::printf("%-36s %-40s %12s %14s\n", "ours", "peer", "time ratio", "our speed-up");
    for (const auto& [ours, peer] : pairs_) {
        auto a = seconds_.find(ours), b = seconds_.find(peer);
        if (a != seconds_.end() && b != seconds_.end() && b->second > 0)
            std::printf("%-36s %-40s %12.3f %13.2fx\n", ours.c_str(), peer.c_str(),
                        a->second / b->second, b->second / a->second);
    }
}

}  // namespace tavu::bench
