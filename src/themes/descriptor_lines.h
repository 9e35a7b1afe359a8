#pragma once

#include "platform/text_reader.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace tavu {

// The lines of an image or grid descriptor, one value a line, each line cut
// to the descriptor's limit. A value a line does not hold reads as zero or
// empty, so a short or garbled descriptor gives a theme that draws nothing
// rather than one that reads out of bounds.
class DescriptorLines {
public:
    DescriptorLines(TextReader text, std::size_t lineLimit)
        : text_(std::move(text)), limit_(lineLimit)
    {
    }

    bool atEnd() const { return text_.atEnd(); }
    // The next line as it stands; false at the end of the file.
    bool line(std::string& out) { return text_.readLine(out, limit_); }
    void skip(int lines);
    // "%s", cut to `maxChars`; "%d" and "%ld"; "%lf" and "%f".
    std::string word(std::size_t maxChars);
    std::int64_t integer();
    double real();

private:
    TextReader text_;
    std::size_t limit_;
    std::string line_;
};

}  // namespace tavu
