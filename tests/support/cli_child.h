#pragma once

// tavu-cli run as a user runs it, in a child process under a time and a
// memory limit (and, where asked, a limit on the size of the files it
// writes), for the tests that meet it with hostile media, full disks and
// interruptions. Only for test programs built with TAVU_CLI_PROGRAM.
#include "support/temp_dir.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace tavu::test {

inline constexpr unsigned cliTimeLimitSeconds = 60;  // a hang, not a slow run: sanitizers are slow
inline constexpr long cliMemoryLimitMb = 1024;

// What one run of tavu-cli gave.
struct CliRun {
    int status = -1;  // the exit status; -1 when a signal ended the run
    int signal = 0;
    long peakKb = 0;
    std::string out, err;
};

struct CliLimits {
    // Writes past this many bytes of a file fail (SIGXFSZ ignored), as on a
    // full disk.
    std::optional<rlim_t> fileSize;
    // More variables of the run's environment, "NAME=value".
    std::vector<std::string> environment;
};

// The environment of a run. The address sanitizer reserves far more address
// space than the limit allows; under it the limit is its own.
inline std::vector<std::string> cliEnvironment(const CliLimits& limits)
{
    std::vector<std::string> env;
    for (char** entry = environ; *entry; ++entry)
        env.emplace_back(*entry);
    env.insert(env.end(), limits.environment.begin(), limits.environment.end());
#ifdef __SANITIZE_ADDRESS__
    const std::string limit = "hard_rss_limit_mb=" + std::to_string(cliMemoryLimitMb);
    auto asan = std::ranges::find_if(
        env, [](const std::string& entry) { return entry.starts_with("ASAN_OPTIONS="); });
    if (asan == env.end())
        env.push_back("ASAN_OPTIONS=" + limit);
    else
        *asan += ":" + limit;
#endif
    return env;
}

// A tavu-cli started with `args` in `cwd`, its output going to `scratch`;
// -1 when it could not be started.
inline pid_t startCli(const std::vector<std::string>& args, const std::filesystem::path& cwd,
                      const std::filesystem::path& scratch, const CliLimits& limits = {})
{
    std::vector<std::string> words{TAVU_CLI_PROGRAM};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<std::string> env = cliEnvironment(limits);
    std::vector<char*> argv, envp;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    for (std::string& entry : env)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    const std::string outFile = (scratch / "stdout").string();
    const std::string errFile = (scratch / "stderr").string();
    const std::string dir = cwd.string();

    const pid_t pid = fork();
    if (pid == 0) {
        // Only calls that are safe between fork and exec.
        const int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0 || chdir(dir.c_str()) != 0)
            _exit(127);
#ifndef __SANITIZE_ADDRESS__
        const rlim_t bytes = static_cast<rlim_t>(cliMemoryLimitMb) << 20;
        const rlimit memory{bytes, bytes};
        if (setrlimit(RLIMIT_AS, &memory) != 0)
            _exit(127);
#endif
        if (limits.fileSize) {
            const rlimit size{*limits.fileSize, *limits.fileSize};
            if (setrlimit(RLIMIT_FSIZE, &size) != 0 || signal(SIGXFSZ, SIG_IGN) == SIG_ERR)
                _exit(127);
        }
        alarm(cliTimeLimitSeconds);  // kept across exec; its signal ends the run
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    return pid;
}

// What the run started as `pid` gave, once it ended.
inline CliRun waitForCli(pid_t pid, const std::filesystem::path& scratch)
{
    CliRun run;
    if (pid < 0) {
        run.err = "fork failed";
        return run;
    }
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status))
        run.status = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        run.signal = WTERMSIG(status);
    run.peakKb = usage.ru_maxrss;
    run.out = readFile(scratch / "stdout");
    run.err = readFile(scratch / "stderr");
    return run;
}

// tavu-cli with `args` in `cwd`, to its end.
inline CliRun runCli(const std::vector<std::string>& args, const std::filesystem::path& cwd,
                     const std::filesystem::path& scratch, const CliLimits& limits = {})
{
    return waitForCli(startCli(args, cwd, scratch, limits), scratch);
}

}  // namespace tavu::test
