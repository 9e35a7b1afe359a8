#include "platform/binary_io.h"
#include "results/search_protocol.h"
#include "session/session.h"
#include "session/table_entry.h"

#include <cstring>

namespace tavu {

namespace {

constexpr std::size_t text1Width = 50;
constexpr std::size_t text2Width = 30;
constexpr std::size_t text3Width = 30;
constexpr const char* displayCaption = "Exibe Pesquisa";

struct Header {
    SearchResult result;  // without its numbers
    std::int32_t count = 0;
};

bool readText(BinaryReader& in, std::string& text, std::size_t width)
{
    char field[text1Width];
    if (!in.bytes(field, width))
        return false;
    text.assign(field, strnlen(field, width));
    return true;
}

bool readHeader(BinaryReader& in, Header& h)
{
    return in.i32(h.result.number) && in.bytes(&h.result.kind, 1) &&
           readText(in, h.result.text1, text1Width) && readText(in, h.result.text2, text2Width) &&
           readText(in, h.result.text3, text3Width) && in.i32(h.count);
}

// Walks the records from the start, calling `stop(header)` with the reader at
// each record's numbers, until it answers true (then true). A record whose
// count does not fit the file ends the walk: the file is cut or not ours.
template <class Stop>
bool walk(BinaryReader& in, Header& h, Stop stop)
{
    if (!in.isOpen())
        return false;
    const std::int64_t size = in.size();
    std::int64_t pos = 0;
    while (size - pos >= static_cast<std::int64_t>(resultHeaderSize) && in.seek(pos) &&
           readHeader(in, h)) {
        pos += resultHeaderSize;
        const std::int64_t body = static_cast<std::int64_t>(h.count) * 4;
        if (h.count < 0 || body > size - pos)
            return false;
        if (stop(h))
            return true;
        pos += body;
    }
    return false;
}

// The record with `number`; the reader is then at its numbers.
std::optional<Header> locate(BinaryReader& in, std::int32_t number)
{
    Header h;
    if (!walk(in, h, [number](const Header& at) { return at.result.number == number; }))
        return std::nullopt;
    return h;
}

}  // namespace

Written appendResult(const Session& session, std::int32_t number, char kind,
                     std::string_view text1, std::string_view text2, std::string_view text3,
                     std::span<const std::int32_t> numbers)
{
    BinaryWriter out;
    out.i32(number);
    out.bytes(std::string_view(&kind, 1));
    out.fixedText(text1, text1Width);
    out.fixedText(text2, text2Width);
    out.fixedText(text3, text3Width);
    out.i32(static_cast<std::int32_t>(numbers.size()));
    WorkFileWriter file(session.workFile(workfile::results), WorkFileWriter::Mode::Append);
    file.write(out.data());
    file.write(numbers);
    return file.close();
}

void dropLastResult(const Session& session, std::int32_t number)
{
    const auto path = session.workFile(workfile::results);
    BinaryReader in(path);
    std::int64_t start = 0;
    Header h;
    const bool last = walk(in, h, [&](const Header& at) {
        const std::int64_t end = in.position() + std::int64_t{at.count} * 4;
        if (end == in.size() && at.result.number == number) {
            start = in.position() - static_cast<std::int64_t>(resultHeaderSize);
            return true;
        }
        return false;
    });
    if (last) {
        std::error_code ignored;
        std::filesystem::resize_file(path, std::uintmax_t(start), ignored);
    }
}

std::optional<SearchResult> readResult(const Session& session, std::int32_t number)
{
    BinaryReader in(session.workFile(workfile::results));
    auto found = locate(in, number);
    if (!found || !in.i32s(found->result.numbers, static_cast<std::size_t>(found->count)))
        return std::nullopt;
    return std::move(found->result);
}

std::vector<SearchResult> readResults(const Session& session)
{
    std::vector<SearchResult> results;
    BinaryReader in(session.workFile(workfile::results));
    Header h;
    walk(in, h, [&](Header& at) {
        if (!in.i32s(at.result.numbers, static_cast<std::size_t>(at.count)))
            return true;
        results.push_back(std::move(at.result));
        return false;
    });
    return results;
}

std::optional<SearchResult> findResult(Session& session, std::int32_t number)
{
    auto found = readResult(session, number);
    if (found && found->numbers.empty()) {
        session.ui.warn(session.app.mainWindow, "Nao existem documentos a serem mostrados ! ",
                        displayCaption);
        return std::nullopt;
    }
    if (!found) {
        session.ui.warn(session.app.mainWindow, "Numero de pesquisa invalido ! ", displayCaption);
        return std::nullopt;
    }
    return found;
}

bool checkSearchMedium(Session& session, std::int32_t number)
{
    BinaryReader in(session.workFile(workfile::results));
    auto found = locate(in, number);
    if (!found)
        return false;
    if (found->count == 0) {
        session.ui.warn(session.app.mainWindow, "Nao existem documentos a serem mostrados ! ",
                        displayCaption);
        return false;
    }
    const SearchResult& r = found->result;
    if (r.kind == 'T') {
        std::string code = codeOfDirectory(r.text1);
        session.mediumRequest = {r.kind, code};
        return session.drives.exists(r.text1 + "\\" + code + ".dsc");
    }
    if (r.kind == 'R') {
        session.mediumRequest = {r.kind, r.text2};
        return session.drives.exists(tableFile(r.text1, r.text2, ""));
    }
    return false;
}

}  // namespace tavu
