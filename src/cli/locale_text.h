#pragma once

#include <filesystem>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

namespace tavu {

// Text between the terminal's encoding and the program's Windows-1252. The
// codeset is named as nl_langinfo(CODESET) names it; UTF-8 and plain ASCII
// (the C locale) are read as UTF-8, any other through iconv. What the other
// side cannot hold becomes '?'.
class LocaleText {
public:
    explicit LocaleText(std::string codeset);
    // The codeset of the environment's locale (LC_ALL, LC_CTYPE, LANG).
    static LocaleText ofEnvironment();

    std::string toCp1252(std::string_view text) const;
    std::string fromCp1252(std::string_view cp1252) const;

private:
    std::string codeset_;
    bool utf8_;
};

// A stream buffer that takes Windows-1252 and hands the locale's encoding
// to `target`. Windows-1252 is one byte a character, so any cut of the
// output converts alone.
class LocaleOutput : public std::streambuf {
public:
    LocaleOutput(std::streambuf* target, const LocaleText& text) : target_(target), text_(text) {}

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override { return target_->pubsync(); }

private:
    std::streambuf* target_;
    const LocaleText& text_;
};

// The edge of tavu-cli: while it lives, standard output and standard error
// take Windows-1252 and show the locale's encoding, and `shownPath` gives a
// native path in the form these streams expect.
class TextEdge {
public:
    explicit TextEdge(LocaleText text);
    ~TextEdge();
    TextEdge(const TextEdge&) = delete;
    TextEdge& operator=(const TextEdge&) = delete;

    const LocaleText& text() const { return text_; }

private:
    LocaleText text_;
    LocaleOutput out_, err_;
    std::streambuf* savedOut_;
    std::streambuf* savedErr_;
};

// A native path for a message of tavu-cli: as it stands without a TextEdge
// (--raw), else converted so that the edge shows it as it was.
std::string shownPath(const std::filesystem::path& path);
// Whether the streams go through a TextEdge (not --raw).
bool textEdgeActive();
// A text argument (a search line, a title) as the program takes it: through
// the edge into Windows-1252, or as given without one (--raw).
std::string typedText(const std::string& argument);

}  // namespace tavu
