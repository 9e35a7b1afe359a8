#include "platform/replacement_file.h"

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
    std::string name = target_.string() + ".XXXXXX";
    const int fd = ::mkstemp(name.data());
    if (fd < 0)
        return;
    giveCreationMode(fd);
    temporary_ = name;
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
    temporary_.clear();
}

bool ReplacementFile::commit()
{
    if (!file_)
        return false;
    const bool written = !std::ferror(file_);
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    std::error_code ec;
    if (written && closed)
        std::filesystem::rename(temporary_, target_, ec);
    if (!written || !closed || ec) {
        discard();
        return false;
    }
    temporary_.clear();
    return true;
}

}  // namespace tavu
