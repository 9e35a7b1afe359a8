#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace tavu {

// Why a file was not opened.
enum class OpenRefusal {
    None,
    Missing,       // no such file, or no drive for its letter
    BadName,       // a NUL inside the name: the system would read only up to it
    OutsideDrive,  // a symbolic link leads out of the drive's directory
    NotRegular,    // a directory, FIFO, device or socket
    Unreadable,
};

// A regular file open for reading. It is opened without blocking, so a FIFO
// where a file is expected never holds the program; what it is, is asked of
// the open descriptor, so nothing can be swapped in between; its size is
// taken once, since a medium does not change while it is read.
class ReadOnlyFile {
public:
    ReadOnlyFile() = default;
    explicit ReadOnlyFile(OpenRefusal refusal) : refusal_(refusal) {}
    ~ReadOnlyFile();
    ReadOnlyFile(ReadOnlyFile&& other) noexcept;
    ReadOnlyFile& operator=(ReadOnlyFile&& other) noexcept;

    // A native path, symbolic links followed: work files and files the user
    // names. Medium files are opened through DriveMap::openFile.
    static ReadOnlyFile open(const std::filesystem::path& path);
    // `relative` inside `root`, a directory given without symbolic links, with
    // no symbolic link on the way: each component is opened in the one before
    // it, so a component changed since `relative` was found is refused.
    static ReadOnlyFile openBeneath(const std::filesystem::path& root,
                                    const std::filesystem::path& relative);

    bool isOpen() const { return fd_ >= 0; }
    OpenRefusal refusal() const { return isOpen() ? OpenRefusal::None : refusal_; }
    std::int64_t size() const { return size_; }
    // The bytes from the start up to the first hole. A hole (a stretch of a
    // sparse file that was never written) reads as zeros but is stored
    // nowhere, so a file that is mostly hole is as long as it says only in
    // name. Where the file system keeps no holes this is the size; 0 when
    // nothing is open.
    std::int64_t storedLength() const;
    // Exactly `count` bytes from `offset`, or false.
    bool readAt(std::int64_t offset, char* out, std::size_t count) const;
    // Whether the file still has the size and modification time it had when
    // it was opened and still stands under a name (was not removed or
    // replaced): one fstat, for a holder that keeps it open.
    bool unchanged() const;

private:
    // Takes `fd` when it is a regular file, else closes it.
    static ReadOnlyFile adopt(int fd);

    int fd_ = -1;
    std::int64_t size_ = 0;
    std::int64_t modified_ = 0;  // nanoseconds
    OpenRefusal refusal_ = OpenRefusal::Missing;
};

}  // namespace tavu
