#include "platform/stored_length.h"

#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavu {

std::optional<std::int64_t> storedLength(const std::filesystem::path& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::optional<std::int64_t> length;
    struct stat status {};
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        const off_t hole = ::lseek(fd, 0, SEEK_HOLE);
        length = hole < 0 ? status.st_size : std::min<std::int64_t>(hole, status.st_size);
    }
    ::close(fd);
    return length;
}

}  // namespace tavu
