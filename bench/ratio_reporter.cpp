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

}  // namespace

void RatioReporter::ReportRuns(const std::vector<Run>& runs)
{
    for (const auto& run : runs)
        if (!run.error_occurred && run.iterations > 0 && run.run_type == Run::RT_Iteration)
            seconds_[pairName(run)] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
}

void RatioReporter::Finalize()
{
    ConsoleReporter::Finalize();
    std::printf("\n%-36s %-40s %12s %14s\n", "ours", "peer", "time ratio", "our speed-up");
    for (const auto& [ours, peer] : pairs_) {
        auto a = seconds_.find(ours), b = seconds_.find(peer);
        if (a != seconds_.end() && b != seconds_.end() && b->second > 0)
            std::printf("%-36s %-40s %12.3f %13.2fx\n", ours.c_str(), peer.c_str(),
                        a->second / b->second, b->second / a->second);
    }
}

}  // namespace tavu::bench
