#include "textsearch/base_index.h"

#include "platform/text_reader.h"
#include "session/base_entry.h"
#include "textsearch/word_folding.h"

#include <algorithm>
#include <array>
#include <limits>
#include <span>

namespace tavu {

namespace {

constexpr std::size_t countBytes = 4;

std::size_t fieldWidth(IndexPart part)
{
    return part == IndexPart::Short ? shortWordLimit : longWordLimit;
}

// The bytes of an entry before its numbers: the word field and the count.
std::int64_t headSize(IndexPart part)
{
    return static_cast<std::int64_t>(fieldWidth(part) + countBytes);
}

std::int32_t le32(const char* p)
{
    auto b = [p](int i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(p[i])); };
    return static_cast<std::int32_t>(b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24);
}

// strncmp: at most n bytes in byte order, the end of a text below every byte.
int compareOver(std::string_view a, std::string_view b, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i) {
        int ca = i < a.size() ? static_cast<unsigned char>(a[i]) : 0;
        int cb = i < b.size() ? static_cast<unsigned char>(b[i]) : 0;
        if (ca != cb)
            return ca < cb ? -1 : 1;
        if (ca == 0)
            return 0;
    }
    return 0;
}

// A prefix table, parsed line by line ("%2s %d") only as far as lookups need
// it. A line whose prefix has more than two characters counts by its first
// two; a line without a number ends the table.
class PrefixTable {
public:
    // One read for the whole file.
    PrefixTable(const DriveMap& drives, std::string_view tavuPath)
        : text_(TextReader::open(drives, tavuPath))
    {
    }

    // The offset of the first line equal to `word` over `width` characters
    // in byte order; 0 when a greater line or the end comes first.
    std::int32_t find(std::string_view word, std::size_t width)
    {
        for (std::size_t i = 0; i < lines_.size() || parseLine(); ++i) {
            int order = compareOver(lines_[i].prefix, word, width);
            if (order == 0)
                return lines_[i].offset;
            if (order > 0)
                return 0;
        }
        return 0;
    }

private:
    struct Line {
        std::string prefix;
        std::int32_t offset = 0;  // from 1; 0 for one no entry can have
    };

    bool parseLine()
    {
        std::string prefix;
        std::int64_t offset = 0;
        if (!text_ || !text_->scanWord(prefix) || !text_->scanInt(offset)) {
            text_.reset();
            return false;
        }
        prefix.resize(std::min<std::size_t>(prefix.size(), 2));
        bool usable = offset >= 1 && offset <= std::numeric_limits<std::int32_t>::max();
        lines_.push_back({std::move(prefix), usable ? static_cast<std::int32_t>(offset) : 0});
        return true;
    }

    std::optional<TextReader> text_;  // the lines not parsed yet
    std::vector<Line> lines_;
};

// One binary file of the index, read at byte positions (from 0). Small reads
// (entry heads, occurrence records) come from a window of the file kept in
// memory, as a scan visits head after head; a list larger than that is one
// read of its own. Every read is checked against the file's size first, so a
// count or offset from a damaged file can neither read past the end nor make
// a large allocation.
class IndexFile {
public:
    explicit IndexFile(ReadOnlyFile file) : reader_(std::move(file)), size_(reader_.size()) {}

    bool holds(std::int64_t at, std::int64_t count) const
    {
        return at >= 0 && count >= 0 && count <= size_ && at <= size_ - count;
    }

    bool read(std::int64_t at, char* out, std::size_t count)
    {
        auto length = static_cast<std::int64_t>(count);
        if (!holds(at, length))
            return false;
        if (at < windowStart_ ||
            at + length > windowStart_ + static_cast<std::int64_t>(window_.size())) {
            if (count > windowSize / 4)
                return reader_.seek(at) && reader_.bytes(out, count);
            if (!loadWindow(at))
                return false;
        }
        std::copy_n(window_.data() + (at - windowStart_), count, out);
        return true;
    }

    bool readNumbers(std::int64_t at, std::size_t count, DocList& out)
    {
        if (!holds(at, static_cast<std::int64_t>(count) * 4))
            return false;
        out.resize(count);
        return read(at, reinterpret_cast<char*>(out.data()), count * 4);
    }

private:
    static constexpr std::size_t windowSize = 1 << 16;

    bool loadWindow(std::int64_t at)
    {
        window_.resize(static_cast<std::size_t>(std::min<std::int64_t>(windowSize, size_ - at)));
        windowStart_ = at;
        if (reader_.seek(at) && reader_.bytes(window_.data(), window_.size()))
            return true;
        window_.clear();
        return false;
    }

    BinaryReader reader_;
    std::int64_t size_ = 0;
    std::vector<char> window_;
    std::int64_t windowStart_ = 0;
};

enum class Verdict { Before, Match, After };

Verdict verdictOf(int order)
{
    return order < 0 ? Verdict::Before : order > 0 ? Verdict::After : Verdict::Match;
}

}  // namespace

IndexPart partOf(std::string_view word)
{
    return word.size() <= shortWordLimit ? IndexPart::Short : IndexPart::Long;
}

struct BaseIndex::Files {
    enum Kind { Sho, Lon, Sap, Lap, Poc, kindCount };

    DriveMap drives;
    char drive;
    std::string code;
    std::array<std::unique_ptr<PrefixTable>, 2> tables;
    std::array<std::unique_ptr<IndexFile>, kindCount> opened;

    PrefixTable& table(IndexPart part)
    {
        auto& table = tables[part == IndexPart::Short ? 0 : 1];
        if (!table)
            table = std::make_unique<PrefixTable>(
                drives, baseFile(drive, code, part == IndexPart::Short ? ".ISH" : ".ILO"));
        return *table;
    }

    IndexFile& file(Kind kind)
    {
        static constexpr const char* extensions[] = {".sho", ".lon", ".sap", ".lap", ".poc"};
        if (!opened[kind])
            opened[kind] =
                std::make_unique<IndexFile>(drives.openFile(baseFile(drive, code, extensions[kind])));
        return *opened[kind];
    }
    IndexFile& documents(IndexPart part) { return file(part == IndexPart::Short ? Sho : Lon); }
    IndexFile& pocOffsets(IndexPart part) { return file(part == IndexPart::Short ? Sap : Lap); }

    // The word (cut at its first blank) and count of the entry at `at`; false
    // at the end of the file or when the count runs past it.
    static bool readHead(IndexFile& in, IndexPart part, std::int64_t at, std::string& word,
                         std::int32_t& count)
    {
        std::size_t width = fieldWidth(part);
        std::array<char, longWordLimit + countBytes> head;
        if (!in.read(at, head.data(), width + countBytes))
            return false;
        std::string_view field(head.data(), width);
        word.assign(field.substr(0, field.find(' ')));
        count = le32(head.data() + width);
        return count >= 0 && in.holds(at + headSize(part), std::int64_t{count} * 4);
    }

    // Walks the entries of a part from `offset` (from 1) in file order: a word
    // judged Before is passed over, After ends the walk, Match goes to
    // `take(word, position)`, which says whether to go on. Words ascend, so
    // one that does not sort after the word before it is damage and ends the
    // walk too: a hole of zeros is not walked to its end for every term.
    template <class Judge, class Take>
    void scan(IndexPart part, std::int32_t offset, Judge judge, Take take)
    {
        if (offset < 1)
            return;
        IndexFile& in = documents(part);
        std::string word, previous;
        std::int32_t count = 0;
        for (std::int64_t at = offset - 1; readHead(in, part, at, word, count);
             at += headSize(part) + std::int64_t{count} * 4) {
            if (at != offset - 1 && word <= previous)
                return;
            previous = word;
            Verdict verdict = judge(word);
            if (verdict == Verdict::After || (verdict == Verdict::Match && !take(word, at)))
                return;
        }
    }

    // The entry at `at` with its documents.
    std::optional<Entry> entryAt(IndexPart part, std::int64_t at)
    {
        Entry entry;
        std::int32_t count = 0;
        IndexFile& in = documents(part);
        if (!readHead(in, part, at, entry.word, count) ||
            !in.readNumbers(at + headSize(part), static_cast<std::size_t>(count), entry.documents))
            return std::nullopt;
        entry.offset = static_cast<std::int32_t>(at + 1);
        entry.part = part;
        return entry;
    }

    // Calls `visit(i, paragraphs)` for the i-th document of the entry (its
    // word and count as .sho/.lon give them) from the parallel .sap/.lap
    // entry and the .poc records; false when the files do not agree or a
    // record lies outside .poc.
    template <class Visit>
    bool forEachOccurrence(const Entry& entry, Visit visit)
    {
        IndexFile& in = pocOffsets(entry.part);
        std::int64_t at = entry.offset - 1;
        std::string word;
        std::int32_t count = 0;
        DocList offsets;
        if (!readHead(in, entry.part, at, word, count) || word != entry.word ||
            static_cast<std::size_t>(count) != entry.documents.size() ||
            !in.readNumbers(at + headSize(entry.part), entry.documents.size(), offsets))
            return false;
        IndexFile& poc = file(Poc);
        std::array<char, 256> record;
        for (std::size_t i = 0; i < offsets.size(); ++i) {
            std::int64_t start = std::int64_t{offsets[i]} - 1;
            if (!poc.read(start, record.data(), 1))
                return false;
            std::size_t m = static_cast<unsigned char>(record[0]);
            if (!poc.read(start + 1, record.data(), m))
                return false;
            visit(i, std::span(reinterpret_cast<const std::uint8_t*>(record.data()), m));
        }
        return true;
    }
};

BaseIndex::BaseIndex(const DriveMap& drives, char drive, std::string code)
    : files_(std::make_unique<Files>(Files{drives, drive, std::move(code), {}, {}}))
{
}

BaseIndex::~BaseIndex() = default;

std::int32_t BaseIndex::findPrefixOffset(std::string_view word, IndexPart part) const
{
    return files_->table(part).find(word, word.size() < 2 ? 1 : 2);
}

std::optional<BaseIndex::Entry> BaseIndex::findEntry(std::string_view word) const
{
    IndexPart part = partOf(word);
    std::optional<Entry> found;
    files_->scan(
        part, findPrefixOffset(word, part),
        [word](const std::string& entry) {
            return verdictOf(std::string_view(entry).compare(word));
        },
        [&](const std::string&, std::int64_t at) {
            found = files_->entryAt(part, at);
            return false;
        });
    return found;
}

std::optional<DocList> BaseIndex::lookupWord(std::string_view word) const
{
    if (auto entry = findEntry(word))
        return std::move(entry->documents);
    return std::nullopt;
}

namespace {

// strncmp over the prefix's length: a shorter word equal to the prefix's
// start sorts before it and is passed over; one that sorts after it ends the
// part as surely as a longer one, since every later word sorts after it too.
auto prefixJudge(std::string_view prefix)
{
    return [prefix](const std::string& entry) {
        return verdictOf(compareOver(entry, prefix, prefix.size()));
    };
}

constexpr IndexPart bothParts[] = {IndexPart::Short, IndexPart::Long};

}  // namespace

std::vector<BaseIndex::Entry> BaseIndex::prefixEntries(std::string_view prefix) const
{
    std::vector<Entry> entries;
    for (IndexPart part : bothParts) {
        files_->scan(part, findPrefixOffset(prefix, part), prefixJudge(prefix),
                     [&](const std::string&, std::int64_t at) {
                         auto entry = files_->entryAt(part, at);
                         if (entry)
                             entries.push_back(std::move(*entry));
                         return entry.has_value();
                     });
    }
    return entries;
}

std::vector<BaseIndex::Occurrence> BaseIndex::readOccurrences(IndexPart part,
                                                              std::int32_t entryOffset) const
{
    std::vector<Occurrence> occurrences;
    auto entry = files_->entryAt(part, std::int64_t{entryOffset} - 1);
    if (!entry)
        return occurrences;
    occurrences.reserve(entry->documents.size());
    bool ok = files_->forEachOccurrence(
        *entry, [&](std::size_t i, std::span<const std::uint8_t> paragraphs) {
            occurrences.push_back({entry->documents[i], {paragraphs.begin(), paragraphs.end()}});
        });
    if (!ok)
        occurrences.clear();
    return occurrences;
}

DocList BaseIndex::documentsInParagraph(const Entry& entry, int paragraph) const
{
    DocList kept;
    bool ok = files_->forEachOccurrence(
        entry, [&](std::size_t i, std::span<const std::uint8_t> paragraphs) {
            if (std::find(paragraphs.begin(), paragraphs.end(), paragraph) != paragraphs.end())
                kept.push_back(entry.documents[i]);
        });
    if (!ok)
        kept.clear();
    return kept;
}

std::vector<std::string> BaseIndex::listDictionaryWords(std::string_view prefix) const
{
    std::vector<std::string> words;
    for (IndexPart part : bothParts) {
        files_->scan(part, findPrefixOffset(prefix, part), prefixJudge(prefix),
                     [&words](const std::string& word, std::int64_t) {
                         words.push_back(word);
                         return true;
                     });
    }
    // In the order a sorted list box shows them, which for folded words
    // (capitals and digits) is byte order.
    std::sort(words.begin(), words.end());
    return words;
}

std::int32_t documentTotal(const DriveMap& drives, char drive, const std::string& code,
                           std::int32_t recordLength)
{
    // Records in a hole were never written: a sparse .fmt claiming billions of
    // documents holds only those before its first hole.
    const std::int64_t size = drives.openFile(baseFile(drive, code, ".fmt")).storedLength();
    if (recordLength <= 0)
        return 0;
    return static_cast<std::int32_t>(
        std::min<std::int64_t>(size / recordLength, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace tavu
