#include "cli/locale_text.h"

#include "platform/cp1252.h"

#include <cerrno>
#include <clocale>
#include <iconv.h>
#include <iostream>
#include <langinfo.h>
#include <string>

namespace tavu {

namespace {

const TextEdge* currentEdge = nullptr;

// `text` from one iconv codeset to another; input it cannot convert gives '?'.
std::string convert(std::string_view text, const char* from, const char* to)
{
    iconv_t cd = ::iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::string(text);  // an unknown codeset: the bytes as they are
    const bool fromUtf8 = std::string_view(from) == "UTF-8";
    std::string result;
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    char buffer[256];
    while (inLeft > 0) {
        char* out = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t done = ::iconv(cd, &in, &inLeft, &out, &outLeft);
        result.append(buffer, static_cast<std::size_t>(out - buffer));
        if (done == static_cast<std::size_t>(-1) && errno != E2BIG) {
            // A character the other side lacks, or a broken sequence: one
            // '?' for it, a UTF-8 character skipped whole.
            result += '?';
            do {
                ++in;
                --inLeft;
            } while (fromUtf8 && inLeft > 0 && (static_cast<unsigned char>(*in) & 0xC0) == 0x80);
        }
    }
    ::iconv_close(cd);
    return result;
}

bool readAsUtf8(const std::string& codeset)
{
    return codeset == "UTF-8" || codeset == "utf8" || codeset == "ANSI_X3.4-1968" ||
           codeset == "ASCII" || codeset.empty();
}

}  // namespace

LocaleText::LocaleText(std::string codeset)
    : codeset_(std::move(codeset)), utf8_(readAsUtf8(codeset_))
{
}

LocaleText LocaleText::ofEnvironment()
{
    // Only asked, then put back: the core classifies its Windows-1252 bytes
    // in the C locale, whatever the terminal's is.
    const std::string previous = std::setlocale(LC_CTYPE, nullptr);
    std::setlocale(LC_CTYPE, "");
    LocaleText text(::nl_langinfo(CODESET));
    std::setlocale(LC_CTYPE, previous.c_str());
    return text;
}

std::string LocaleText::toCp1252(std::string_view text) const
{
    return utf8ToCp1252(utf8_ ? text : convert(text, codeset_.c_str(), "UTF-8"));
}

std::string LocaleText::fromCp1252(std::string_view cp1252) const
{
    std::string utf8 = cp1252ToUtf8(cp1252);
    return utf8_ ? utf8 : convert(utf8, "UTF-8", codeset_.c_str());
}

LocaleOutput::int_type LocaleOutput::overflow(int_type c)
{
    if (traits_type::eq_int_type(c, traits_type::eof()))
        return traits_type::not_eof(c);
    const char byte = traits_type::to_char_type(c);
    return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
}

std::streamsize LocaleOutput::xsputn(const char* s, std::streamsize n)
{
    const std::string shown = text_.fromCp1252({s, static_cast<std::size_t>(n)});
    const auto size = static_cast<std::streamsize>(shown.size());
    return target_->sputn(shown.data(), size) == size ? n : 0;
}

TextEdge::TextEdge(LocaleText text)
    : text_(std::move(text)),
      out_(std::cout.rdbuf(), text_),
      err_(std::cerr.rdbuf(), text_),
      savedOut_(std::cout.rdbuf(&out_)),
      savedErr_(std::cerr.rdbuf(&err_))
{
    currentEdge = this;
}

TextEdge::~TextEdge()
{
    std::cout.flush();
    std::cerr.flush();
    std::cout.rdbuf(savedOut_);
    std::cerr.rdbuf(savedErr_);
    currentEdge = nullptr;
}

bool textEdgeActive()
{
    return currentEdge != nullptr;
}

std::string typedText(const std::string& argument)
{
    return currentEdge ? currentEdge->text().toCp1252(argument) : argument;
}

std::string shownPath(const std::filesystem::path& path)
{
    return currentEdge ? currentEdge->text().toCp1252(path.string()) : path.string();
}

}  // namespace tavu
