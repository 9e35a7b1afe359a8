#include "platform/read_only_file.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavu {

namespace {

constexpr int fileFlags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

bool holdsNul(const std::filesystem::path& path)
{
    return path.native().find('\0') != std::string::npos;
}

// Why open() failed with `error`; a loop of links is a way out of a drive only
// where links are refused, elsewhere just a broken name.
OpenRefusal refusalOf(int error, bool linksRefused)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return OpenRefusal::Missing;
    case ELOOP:
        return linksRefused ? OpenRefusal::OutsideDrive : OpenRefusal::Unreadable;
    case ENXIO:  // a socket, or a device without its driver
        return OpenRefusal::NotRegular;
    default:
        return OpenRefusal::Unreadable;
    }
}

int openRetrying(int dir, const char* name, int flags)
{
    int fd;
    do
        fd = ::openat(dir, name, flags);
    while (fd < 0 && errno == EINTR);
    return fd;
}

// Closes a descriptor at the end of a scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    void reset(int fd)
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = fd;
    }

private:
    int fd_;
};

}  // namespace

ReadOnlyFile::~ReadOnlyFile()
{
    if (fd_ >= 0)
        ::close(fd_);
}

ReadOnlyFile::ReadOnlyFile(ReadOnlyFile&& other) noexcept
    : fd_(other.fd_), size_(other.size_), modified_(other.modified_), refusal_(other.refusal_)
{
    other.fd_ = -1;
}

ReadOnlyFile& ReadOnlyFile::operator=(ReadOnlyFile&& other) noexcept
{
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = other.fd_;
        size_ = other.size_;
        modified_ = other.modified_;
        refusal_ = other.refusal_;
        other.fd_ = -1;
    }
    return *this;
}

namespace {

std::int64_t modifiedOf(const struct stat& info)
{
    return std::int64_t{info.st_mtim.tv_sec} * 1'000'000'000 + info.st_mtim.tv_nsec;
}

}  // namespace

ReadOnlyFile ReadOnlyFile::adopt(int fd)
{
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return ReadOnlyFile(OpenRefusal::NotRegular);
    }
    ReadOnlyFile file;
    file.fd_ = fd;
    file.size_ = static_cast<std::int64_t>(info.st_size);
    file.modified_ = modifiedOf(info);
    return file;
}

bool ReadOnlyFile::unchanged() const
{
    struct stat info;
    // A file removed or replaced under its name has no link left.
    return fd_ >= 0 && ::fstat(fd_, &info) == 0 && info.st_nlink > 0 && info.st_size == size_ &&
           modifiedOf(info) == modified_;
}

ReadOnlyFile ReadOnlyFile::open(const std::filesystem::path& path)
{
    if (holdsNul(path))
        return ReadOnlyFile(OpenRefusal::BadName);
    if (path.empty())
        return ReadOnlyFile(OpenRefusal::Missing);
    const int fd = openRetrying(AT_FDCWD, path.c_str(), fileFlags);
    return fd < 0 ? ReadOnlyFile(refusalOf(errno, false)) : adopt(fd);
}

ReadOnlyFile ReadOnlyFile::openBeneath(const std::filesystem::path& root,
                                       const std::filesystem::path& relative)
{
    if (holdsNul(root) || holdsNul(relative))
        return ReadOnlyFile(OpenRefusal::BadName);
    std::filesystem::path parts = relative.relative_path();
    Descriptor dir(openRetrying(AT_FDCWD, root.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0)
        return ReadOnlyFile(refusalOf(errno, false));
    std::filesystem::path last = ".";
    for (auto it = parts.begin(); it != parts.end(); ++it) {
        if (it->empty() || *it == ".")
            continue;
        if (*it == "..")
            return ReadOnlyFile(OpenRefusal::OutsideDrive);
        if (last != ".") {
            // O_PATH with O_NOFOLLOW opens a link itself: it is no directory.
            const int next = openRetrying(dir.get(), last.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
            const int error = errno;
            dir.reset(next);
            if (next < 0)
                return ReadOnlyFile(refusalOf(error, true));
            struct stat info;
            if (::fstat(next, &info) != 0 || S_ISLNK(info.st_mode))
                return ReadOnlyFile(OpenRefusal::OutsideDrive);
            if (!S_ISDIR(info.st_mode))
                return ReadOnlyFile(OpenRefusal::Missing);
        }
        last = *it;
    }
    const int fd = openRetrying(dir.get(), last.c_str(), fileFlags | O_NOFOLLOW);
    return fd < 0 ? ReadOnlyFile(refusalOf(errno, true)) : adopt(fd);
}

std::int64_t ReadOnlyFile::storedLength() const
{
    if (!isOpen())
        return 0;
    const off_t hole = ::lseek(fd_, 0, SEEK_HOLE);
    return hole < 0 ? size_ : std::min<std::int64_t>(hole, size_);
}

bool ReadOnlyFile::readAt(std::int64_t offset, char* out, std::size_t count) const
{
    if (fd_ < 0 || offset < 0)
        return false;
    while (count > 0) {
        const ssize_t got = ::pread(fd_, out, count, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        out += got;
        offset += got;
        count -= static_cast<std::size_t>(got);
    }
    return true;
}

}  // namespace tavu
