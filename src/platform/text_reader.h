#pragma once

#include "platform/drive_map.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tavu {

// A text file read line by line with bounded lines, and scanned the way the
// formatted-input patterns of the file formats read it ("%d", "%s", a blank
// that skips white space). CR LF and LF both end a line; a line never carries
// its line end.
class TextReader {
public:
    // A medium text file is read whole, so it may hold at most this much; no
    // catalogue, descriptor, prefix table or picture list comes near it.
    static constexpr std::int64_t mediumLimit = std::int64_t{64} << 20;

    explicit TextReader(std::string contents) : text_(std::move(contents)) {}
    // A work file, read whole; empty when it cannot be opened or is larger
    // than `limit` bytes.
    static std::optional<TextReader> open(const std::filesystem::path& path,
                                          std::int64_t limit = INT64_MAX);
    // A medium file named in the program's form, opened through the drive map;
    // empty when it cannot be opened or is larger than mediumLimit.
    static std::optional<TextReader> open(const DriveMap& drives, std::string_view tavuPath);
    // An open file, read whole; empty when it is not open, is larger than
    // `limit` bytes or cannot be read.
    static std::optional<TextReader> read(const ReadOnlyFile& file, std::int64_t limit);

    bool atEnd() const { return pos_ >= text_.size(); }
    // What is left to read, taken out of the reader.
    std::string takeRest() &&
    {
        text_.erase(0, pos_);
        pos_ = 0;
        return std::move(text_);
    }

    // The rest of the current line; a longer line is cut to `maxChars` and its
    // remainder skipped. False at the end of the file.
    bool readLine(std::string& line, std::size_t maxChars);

    // "%d": skips white space, reads an optionally signed decimal integer.
    bool scanInt(std::int64_t& value);
    // "%s": skips white space, reads a run of non-blank characters.
    bool scanWord(std::string& word);
    // "%f" and "%lf": skips white space, reads an optionally signed decimal
    // real (digits with a point and an exponent; no "inf" or "nan"); one
    // beyond the range of a double reads as 0.
    bool scanReal(double& value);
    void skipSpace();

private:
    std::string text_;
    std::size_t pos_ = 0;
};

bool isBlank(char c);

// Line `position` (from 0) of what `reader` has left, each line read with
// readLine's `maxChars`; nothing for a negative position or a shorter text.
std::optional<std::string> lineAt(TextReader& reader, int position, std::size_t maxChars);

}  // namespace tavu
