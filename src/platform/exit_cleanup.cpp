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

void removeListed(Removals& r)
{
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

void removeAll()
{
    Removals& r = removals();
    const std::lock_guard hold(r.lock);
    removeListed(r);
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

std::filesystem::path makeRemovedAtExit(const std::function<std::filesystem::path()>& make)
{
    static const bool hooked = std::atexit(removeAll) == 0;
    (void)hooked;
    Removals& r = removals();
    const std::lock_guard hold(r.lock);
    std::filesystem::path made = make();
    if (!made.empty())
        r.paths.push_back(made);
    return made;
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
        // Held until the process is gone: nothing listed can be made after
        // the removal.
        Removals& r = removals();
        r.lock.lock();
        removeListed(r);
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
