#include "platform/replacement_file.h"

#include "platform/exit_cleanup.h"

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace tavu {

namespace {

// What a file created by fopen would get: every read and write bit the umask leaves.
void giveCreationMode(int fd)
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
}

}  // namespace

ReplacementFile::ReplacementFile(std::filesystem::path target) : target_(std::move(target))
{
    int fd = -1;
    temporary_ = makeRemovedAtExit([&] {
        std::string name = target_.string() + ".XXXXXX";
        fd = ::mkstemp(name.data());
        return fd < 0 ? std::filesystem::path() : std::filesystem::path(name);
    });
    if (fd < 0)
        return;
    giveCreationMode(fd);
    file_ = ::fdopen(fd, "wb");
    if (!file_) {
        ::close(fd);
        discard();
    }
}

ReplacementFile::ReplacementFile(ReplacementFile&& other) noexcept
    : target_(std::move(other.target_)),
      temporary_(std::exchange(other.temporary_, {})),
      file_(std::exchange(other.file_, nullptr))
{
}

ReplacementFile::~ReplacementFile()
{
    if (file_)
        std::fclose(file_);
    discard();
}

void ReplacementFile::discard()
{
    if (temporary_.empty())
        return;
    std::error_code ignored;
    std::filesystem::remove(temporary_, ignored);
    keepAtExit(std::exchange(temporary_, {}));
}

bool ReplacementFile::write(std::string_view bytes) const
{
    return file_ && std::fwrite(bytes.data(), 1, bytes.size(), file_) == bytes.size();
}

bool ReplacementFile::commit()
{
    if (!file_)
        return false;
    // Flushed to the disk before the rename, so that the name never stands
    // for less than the whole file.
    const bool written = std::fflush(file_) == 0 && !std::ferror(file_) &&
                         ::fsync(::fileno(file_)) == 0;
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    std::error_code ec;
    if (written && closed)
        std::filesystem::rename(temporary_, target_, ec);
    if (!written || !closed || ec) {
        discard();
        return false;
    }
    keepAtExit(std::exchange(temporary_, {}));
    return true;
}

bool writeWholeFile(const std::filesystem::path& target, std::string_view bytes)
{
    ReplacementFile out(target);
    return out.write(bytes) && out.commit();
}

}  // namespace tavu
