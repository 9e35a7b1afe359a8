#pragma once

#include <filesystem>
#include <functional>

namespace tavu {

// What a process removes on every exit it controls: a return from main or a
// call of exit() (the program's fatal projection errors end that way), and
// SIGINT, SIGTERM or SIGHUP once catchTerminationSignals has run. make()
// creates the file or directory and returns its path (empty when it made
// nothing); it runs under the same hold of the list as the removal, so a
// signal can never fall between the making and the listing. A path is
// removed with everything below it.
std::filesystem::path makeRemovedAtExit(const std::function<std::filesystem::path()>& make);
// A path that is to stay after all (an output renamed into place, a
// directory already removed).
void keepAtExit(const std::filesystem::path& path);

// Blocks SIGINT, SIGTERM and SIGHUP in this thread and in every thread made
// after it, and starts one that waits for them: it removes what is to be
// removed and ends the process by the same signal. Call before any other
// thread is made.
void catchTerminationSignals();

}  // namespace tavu
