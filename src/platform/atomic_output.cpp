#include "platform/atomic_output.h"

#include "platform/exit_cleanup.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <string>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace tavu {

namespace {

// ".NAME.PID-N" in the target's directory: hidden, and never a name another
// run or another output of this one would take.
std::filesystem::path temporaryBeside(const std::filesystem::path& target, int n)
{
    const std::string name = "." + target.filename().string() + "." + std::to_string(::getpid()) +
                             "-" + std::to_string(n);
    return target.parent_path() / name;
}

}  // namespace

AtomicOutput::AtomicOutput(std::filesystem::path target) : target_(std::move(target))
{
    static std::atomic<int> made{0};
    for (int attempt = 0; attempt < 100 && !file_; ++attempt) {
        temporary_ = temporaryBeside(target_, ++made);
        // Registered before it exists, so that no exit falls in between.
        removeAtExit(temporary_);
        const int fd = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 && (file_ = ::fdopen(fd, "wb")))
            break;
        const int error = errno;
        if (fd >= 0) {
            ::close(fd);
            ::unlink(temporary_.c_str());
        }
        keepAtExit(std::exchange(temporary_, {}));
        if (error != EEXIST)
            break;
    }
}

AtomicOutput::AtomicOutput(AtomicOutput&& other) noexcept
    : target_(std::move(other.target_)), temporary_(std::exchange(other.temporary_, {})),
      file_(std::exchange(other.file_, nullptr)), failed_(other.failed_)
{
}

AtomicOutput::~AtomicOutput()
{
    discard();
}

bool AtomicOutput::write(std::string_view bytes)
{
    if (!file_ || failed_)
        return false;
    failed_ = std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size();
    return !failed_;
}

bool AtomicOutput::commit()
{
    if (!file_)
        return false;
    const bool flushed = std::fflush(file_) == 0 && !std::ferror(file_) &&
                         ::fsync(::fileno(file_)) == 0;
    const bool closed = std::fclose(std::exchange(file_, nullptr)) == 0;
    if (failed_ || !flushed || !closed || ::rename(temporary_.c_str(), target_.c_str()) != 0) {
        discard();
        return false;
    }
    keepAtExit(std::exchange(temporary_, {}));
    return true;
}

void AtomicOutput::discard()
{
    if (file_)
        std::fclose(std::exchange(file_, nullptr));
    if (temporary_.empty())
        return;
    std::error_code ignored;
    std::filesystem::remove(temporary_, ignored);
    keepAtExit(std::exchange(temporary_, {}));
}

bool writeWholeFile(const std::filesystem::path& target, std::string_view bytes)
{
    AtomicOutput out(target);
    return out.write(bytes) && out.commit();
}

}  // namespace tavu
