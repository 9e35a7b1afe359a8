#include "platform/exit_cleanup.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <mutex>
#include <pthread.h>
#include <system_error>
#include <thread>
#include <vector>

namespace tavu {

namespace {

struct Removals {
    std::mutex lock;
    std::vector<std::filesystem::path> paths;
};

// Never destroyed: the exit hook and the signal thread may use it until
// the process is gone.
Removals& removals()
{
    static Removals* all = new Removals;
    return *all;
}

void removeAll()
{
    Removals& r = removals();
    const std::lock_guard hold(r.lock);
    for (const auto& path : r.paths) {
        // A file made meanwhile by the working thread makes a directory not
        // empty yet: try again a few times.
        std::error_code ec;
        for (int attempt = 0; attempt < 3; ++attempt)
            if (std::filesystem::remove_all(path, ec), !ec)
                break;
    }
    r.paths.clear();
}

sigset_t terminationSignals()
{
    sigset_t set;
    sigemptyset(&set);
    for (int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaddset(&set, signal);
    return set;
}

}  // namespace

void removeAtExit(const std::filesystem::path& path)
{
    static const bool hooked = std::atexit(removeAll) == 0;
    (void)hooked;
    Removals& r = removals();
    const std::lock_guard hold(r.lock);
    r.paths.push_back(path);
}

void keepAtExit(const std::filesystem::path& path)
{
    Removals& r = removals();
    const std::lock_guard hold(r.lock);
    std::erase(r.paths, path);
}

void catchTerminationSignals()
{
    const sigset_t set = terminationSignals();
    if (pthread_sigmask(SIG_BLOCK, &set, nullptr) != 0)
        return;
    std::thread([set] {
        int signal = 0;
        if (sigwait(&set, &signal) != 0)
            return;
        removeAll();
        // Ended by the signal itself, as without the clean-up.
        std::signal(signal, SIG_DFL);
        sigset_t one;
        sigemptyset(&one);
        sigaddset(&one, signal);
        pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
        std::raise(signal);
        std::_Exit(128 + signal);
    }).detach();
}

}  // namespace tavu
