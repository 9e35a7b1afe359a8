#pragma once

#include "platform/ui.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace tavu {

// Why a work file could not be written: its name and the system's reason.
struct WriteFailure {
    std::string file;
    std::string cause;
};

// "Nao foi possivel gravar o arquivo de trabalho FILE: CAUSE"
std::string writeFailureText(const WriteFailure& failure);
// That text, with the stop icon and the caption "Tavu".
void tellWriteFailure(Ui& ui, WindowHandle owner, const WriteFailure& failure);

// What a write of work files gave: true when all was written, else why not.
class Written {
public:
    Written() = default;
    Written(std::optional<WriteFailure> failure) : failure_(std::move(failure)) {}
    explicit operator bool() const { return !failure_; }
    const WriteFailure& failure() const { return *failure_; }

private:
    std::optional<WriteFailure> failure_;
};

// A work file written through one checked path: every write and the close
// are checked and the first failure is kept. A file that failed is put back
// as it was, cut to its former length (appended to) or removed (written
// anew), so that no partial record is left for a later reader to take as
// good.
class WorkFileWriter {
public:
    enum class Mode { Replace, Append };

    WorkFileWriter(std::filesystem::path path, Mode mode);
    ~WorkFileWriter();  // closes as close() does
    WorkFileWriter(const WorkFileWriter&) = delete;
    WorkFileWriter& operator=(const WorkFileWriter&) = delete;

    bool write(std::string_view bytes);
    bool write(std::span<const std::int32_t> numbers);
    // Ends the file; what failed, if anything did since it was opened.
    Written close();

private:
    static constexpr std::size_t bufferSize = std::size_t{1} << 16;

    void fail(int error);
    bool flush();
    bool put(std::string_view bytes);

    std::filesystem::path path_;
    Mode mode_;
    int fd_ = -1;
    std::int64_t before_ = -1;  // the length it had, when appended to
    std::optional<WriteFailure> failure_;
    std::string buffer_;
};

// `bytes` as a whole work file, or appended to it.
Written writeWorkFile(const std::filesystem::path& path, std::string_view bytes,
                                          WorkFileWriter::Mode mode);

}  // namespace tavu
