#include "platform/work_file_writer.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace tavu {

std::string writeFailureText(const WriteFailure& failure)
{
    return "Nao foi possivel gravar o arquivo de trabalho " + failure.file + ": " + failure.cause;
}

void tellWriteFailure(Ui& ui, WindowHandle owner, const WriteFailure& failure)
{
    ui.message(owner, writeFailureText(failure), "Tavu", Icon::Stop, Buttons::Ok);
}

WorkFileWriter::WorkFileWriter(std::filesystem::path path, Mode mode)
    : path_(std::move(path)), mode_(mode)
{
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (mode == Mode::Append ? O_APPEND : O_TRUNC);
    do
        fd_ = ::open(path_.c_str(), flags, 0666);
    while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0) {
        fail(errno);
        return;
    }
    struct stat info;
    if (mode == Mode::Append) {
        if (::fstat(fd_, &info) != 0)
            fail(errno);
        else
            before_ = info.st_size;
    }
}

WorkFileWriter::~WorkFileWriter()
{
    close();
}

void WorkFileWriter::fail(int error)
{
    if (!failure_)
        failure_ = WriteFailure{path_.filename().string(), std::strerror(error)};
}

bool WorkFileWriter::write(std::string_view bytes)
{
    if (failure_)
        return false;
    if (buffer_.size() + bytes.size() <= bufferSize) {
        buffer_.append(bytes);
        return true;
    }
    return flush() && (bytes.size() >= bufferSize ? put(bytes) : (buffer_.append(bytes), true));
}

bool WorkFileWriter::flush()
{
    const bool written = put(buffer_);
    buffer_.clear();
    return written;
}

bool WorkFileWriter::put(std::string_view bytes)
{
    while (!failure_ && !bytes.empty()) {
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            fail(n < 0 ? errno : ENOSPC);
        else
            bytes.remove_prefix(std::size_t(n));
    }
    return !failure_;
}

bool WorkFileWriter::write(std::span<const std::int32_t> numbers)
{
    return write(std::string_view(reinterpret_cast<const char*>(numbers.data()),
                                  numbers.size_bytes()));
}

Written WorkFileWriter::close()
{
    if (fd_ < 0)
        return failure_;  // never opened, or closed before
    flush();
    if (::close(std::exchange(fd_, -1)) != 0)
        fail(errno);
    if (failure_ && mode_ == Mode::Append) {
        if (before_ >= 0)
            (void)::truncate(path_.c_str(), before_);
    } else if (failure_)
        ::unlink(path_.c_str());
    return failure_;
}

Written writeWorkFile(const std::filesystem::path& path, std::string_view bytes,
                                          WorkFileWriter::Mode mode)
{
    WorkFileWriter out(path, mode);
    out.write(bytes);
    return out.close();
}

}  // namespace tavu
