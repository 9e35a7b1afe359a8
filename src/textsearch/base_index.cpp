#include "textsearch/base_index.h"

#include "platform/text_reader.h"
#include "session/base_entry.h"
#include "session/session.h"
#include "textsearch/word_folding.h"

#include <algorithm>
#include <array>
#include <limits>
#include <map>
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

// A prefix table, parsed whole when first needed ("%2s %d" per line). A
// line whose prefix has more than two characters counts by its first two; a
// line without a number ends the table. Its file stays open so that a later
// search can tell, by one fstat, whether the table is still the one parsed.
class PrefixTable {
public:
    explicit PrefixTable(ReadOnlyFile file) : file_(std::move(file))
    {
        std::string text;
        const std::int64_t size = file_.size();
        if (size > 0 && size <= TextReader::mediumLimit) {
            text.resize(static_cast<std::size_t>(size));
            if (!file_.readAt(0, text.data(), text.size()))
                text.clear();
        }
        TextReader reader(std::move(text));
        std::string prefix;
        std::int64_t offset = 0;
        while (reader.scanWord(prefix) && reader.scanInt(offset)) {
            prefix.resize(std::min<std::size_t>(prefix.size(), 2));
            bool usable = offset >= 1 && offset <= std::numeric_limits<std::int32_t>::max();
            lines_.push_back({std::move(prefix), usable ? static_cast<std::int32_t>(offset) : 0});
        }
        sorted_ = std::is_sorted(lines_.begin(), lines_.end(),
                                 [](const Line& x, const Line& y) { return x.prefix < y.prefix; });
    }

    bool unchanged() const { return file_.unchanged(); }

    // The offset of the first line equal to `word` over `width` characters
    // in byte order; 0 when a greater line or the end comes first. `next`
    // gets the offset of the line after it (where the prefix's entries end,
    // when the table ascends), or 0.
    std::int32_t find(std::string_view word, std::size_t width, std::int32_t* next = nullptr) const
    {
        auto order = [&](const Line& line) { return compareOver(line.prefix, word, width); };
        // Sorted, the lines compare below the word up to a point and not
        // after it: the first line not below is found by halving.
        auto at = sorted_ ? std::partition_point(lines_.begin(), lines_.end(),
                                                 [&](const Line& line) { return order(line) < 0; })
                          : std::find_if(lines_.begin(), lines_.end(),
                                         [&](const Line& line) { return order(line) >= 0; });
        if (at == lines_.end() || order(*at) != 0)
            return 0;
        if (next)
            *next = sorted_ && at + 1 != lines_.end() ? at[1].offset : 0;
        return at->offset;
    }

private:
    struct Line {
        std::string prefix;
        std::int32_t offset = 0;  // from 1; 0 for one no entry can have
    };

    ReadOnlyFile file_;
    std::vector<Line> lines_;
    bool sorted_ = true;
};

// One binary file of the index, read at byte positions (from 0) with pread.
// Entry heads are compared where they lie, in a chunk of the file read at
// the first head not in it yet (never past where the caller says the scan
// ends); a list is read straight into its numbers. Every read is checked
// against the file's size first, so a count or offset from a damaged file can
// neither read past the end nor make a large allocation.
class IndexFile {
public:
    explicit IndexFile(ReadOnlyFile file) : file_(std::move(file)), size_(file_.size()) {}

    bool unchanged() const { return file_.unchanged(); }

    bool holds(std::int64_t at, std::int64_t count) const
    {
        return at >= 0 && count >= 0 && count <= size_ && at <= size_ - count;
    }

    // `count` bytes at `at`, in the chunk; nothing when the file ends first.
    // A chunk starting at `at` is read when the bytes are not in the current
    // one, reaching at most to `end` (when it lies past them) or a chunk's size.
    const char* view(std::int64_t at, std::size_t count, std::int64_t end = 0)
    {
        auto length = static_cast<std::int64_t>(count);
        if (!holds(at, length) || count > chunkSize)
            return nullptr;
        if (at < chunkStart_ || at + length > chunkStart_ + chunkLength_) {
            std::int64_t limit = end >= at + length ? end : size_;
            chunkLength_ = std::min<std::int64_t>({chunkSize, limit - at, size_ - at});
            chunkLength_ = std::max(chunkLength_, length);
            chunkStart_ = at;
            if (!file_.readAt(at, chunk_.data(), static_cast<std::size_t>(chunkLength_))) {
                chunkLength_ = 0;
                return nullptr;
            }
        }
        return chunk_.data() + (at - chunkStart_);
    }

    bool readNumbers(std::int64_t at, std::size_t count, DocList& out)
    {
        if (!holds(at, static_cast<std::int64_t>(count) * 4))
            return false;
        out.resize(count);
        auto* bytes = reinterpret_cast<char*>(out.data());
        const std::int64_t length = static_cast<std::int64_t>(count) * 4;
        if (at >= chunkStart_ && at + length <= chunkStart_ + chunkLength_) {
            std::copy_n(chunk_.data() + (at - chunkStart_), length, bytes);
            return true;
        }
        return file_.readAt(at, bytes, count * 4);
    }

private:
    static constexpr std::size_t chunkSize = std::size_t{1} << 14;

    ReadOnlyFile file_;
    std::int64_t size_ = 0;
    std::unique_ptr<char[]> chunkStorage_ = std::make_unique_for_overwrite<char[]>(chunkSize);
    std::span<char> chunk_{chunkStorage_.get(), chunkSize};
    std::int64_t chunkStart_ = 0;
    std::int64_t chunkLength_ = 0;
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

    Files(const DriveMap& drives, char drive, std::string code)
        : drives(drives), drive(drive), code(std::move(code))
    {
    }

    DriveMap drives;
    char drive;
    std::string code;
    std::array<std::unique_ptr<PrefixTable>, 2> tables;
    std::array<std::unique_ptr<IndexFile>, kindCount> opened;

    // The heads of a prefix's entries in file order, as a first lookup of
    // the prefix walked them: a later lookup halves this instead of walking
    // the file again. Kept per part and two-letter prefix while the part's
    // files are unchanged.
    struct Head {
        std::string word;
        std::int64_t at = 0;
    };
    std::array<std::map<std::string, std::vector<Head>, std::less<>>, 2> groups;

    // What documentsInParagraph decoded of .poc: per entry (its part and
    // offset), the paragraphs its word occurs in per document, as bits 1 to
    // 64. Kept while every file of the index is unchanged, up to
    // maxParagraphMasks masks in all (about 64 MB).
    struct ParagraphMasks {
        std::string word;
        std::vector<std::uint64_t> masks;
    };
    static constexpr std::size_t maxParagraphMasks = std::size_t{8} << 20;
    std::map<std::pair<int, std::int32_t>, ParagraphMasks> paragraphMasks;
    std::size_t masksHeld = 0;

    // Bumped by each search; a file is checked once in each, when first used.
    std::uint64_t search = 1;
    std::array<std::uint64_t, 2> tableChecked{};
    std::array<std::uint64_t, kindCount> fileChecked{};

    // Drops a kept file that changed since it was opened, with the heads
    // read through it; at most one fstat per file and search.
    template <class Kept>
    void check(std::unique_ptr<Kept>& kept, std::uint64_t& checked, std::size_t groupsOf)
    {
        const bool due = checked != search;
        checked = search;  // a file opened now is as it is now
        if (kept && due && !kept->unchanged()) {
            kept.reset();
            if (groupsOf < groups.size())
                groups[groupsOf].clear();
            paragraphMasks.clear();
            masksHeld = 0;
        }
    }

    PrefixTable& table(IndexPart part)
    {
        const std::size_t p = part == IndexPart::Short ? 0 : 1;
        auto& table = tables[p];
        check(table, tableChecked[p], p);
        if (!table)
            table = std::make_unique<PrefixTable>(drives.openFile(
                baseFile(drive, code, part == IndexPart::Short ? ".ISH" : ".ILO")));
        return *table;
    }

    IndexFile& file(Kind kind)
    {
        static constexpr const char* extensions[] = {".sho", ".lon", ".sap", ".lap", ".poc"};
        check(opened[kind], fileChecked[kind], kind == Sho ? 0 : kind == Lon ? 1 : groups.size());
        if (!opened[kind])
            opened[kind] =
                std::make_unique<IndexFile>(drives.openFile(baseFile(drive, code, extensions[kind])));
        return *opened[kind];
    }
    IndexFile& documents(IndexPart part) { return file(part == IndexPart::Short ? Sho : Lon); }
    IndexFile& pocOffsets(IndexPart part) { return file(part == IndexPart::Short ? Sap : Lap); }

    // Each kept file is checked again when a search first uses it.
    void revalidate() { ++search; }

    // The heads of the words that begin with `prefix` (two characters) from
    // the prefix's `offset` on, read up to the first word past the prefix,
    // as a walk for an exact word would read them.
    const std::vector<Head>& groupHeads(IndexPart part, std::string_view prefix,
                                        std::int32_t offset, std::int32_t end)
    {
        auto& cached = groups[part == IndexPart::Short ? 0 : 1];
        auto found = cached.find(prefix);
        if (found != cached.end())
            return found->second;
        std::vector<Head> heads;
        scan(
            part, offset, end,
            [prefix](std::string_view word) { return verdictOf(compareOver(word, prefix, 2)); },
            [&heads](const std::string& word, std::int64_t at) {
                heads.push_back({word, at});
                return true;
            });
        return cached.emplace(std::string(prefix), std::move(heads)).first->second;
    }


    // The head of the entry at `at`: the word (cut at its first blank, in
    // the chunk, so valid until the next read) and the count; false at the
    // end of the file or when the count runs past it. `end` bounds the chunk.
    static bool readHead(IndexFile& in, IndexPart part, std::int64_t at, std::string_view& word,
                         std::int32_t& count, std::int64_t end = 0)
    {
        std::size_t width = fieldWidth(part);
        const char* head = in.view(at, width + countBytes, end);
        if (!head)
            return false;
        std::string_view field(head, width);
        word = field.substr(0, field.find(' '));
        count = le32(head + width);
        return count >= 0 && in.holds(at + headSize(part), std::int64_t{count} * 4);
    }

    // Walks the entries of a part from `offset` (from 1) in file order, up to
    // `end` (from 1, 0 when unknown) as far as reading goes: a word judged
    // Before is passed over, After ends the walk, Match goes to
    // `take(word, position)`, which says whether to go on. Words ascend, so
    // one that does not sort after the word before it is damage and ends the
    // walk too: a hole of zeros is not walked to its end for every term.
    template <class Judge, class Take>
    void scan(IndexPart part, std::int32_t offset, std::int32_t end, Judge judge, Take take)
    {
        if (offset < 1)
            return;
        IndexFile& in = documents(part);
        std::array<char, longWordLimit> previous;
        std::size_t previousLength = 0;
        std::string_view word;
        std::int32_t count = 0;
        const std::int64_t stop = end > offset ? std::int64_t{end} - 1 : 0;
        for (std::int64_t at = offset - 1; readHead(in, part, at, word, count, stop);
             at += headSize(part) + std::int64_t{count} * 4) {
            if (at != offset - 1 && word <= std::string_view(previous.data(), previousLength))
                return;
            previousLength = word.size();
            std::copy(word.begin(), word.end(), previous.begin());
            Verdict verdict = judge(word);
            if (verdict == Verdict::After ||
                (verdict == Verdict::Match && !take(std::string(word), at)))
                return;
        }
    }

    // The entry at `at` with its documents.
    std::optional<Entry> entryAt(IndexPart part, std::int64_t at)
    {
        Entry entry;
        std::int32_t count = 0;
        IndexFile& in = documents(part);
        std::string_view word;
        if (!readHead(in, part, at, word, count))
            return std::nullopt;
        entry.word.assign(word);
        if (!in.readNumbers(at + headSize(part), static_cast<std::size_t>(count), entry.documents))
            return std::nullopt;
        entry.offset = static_cast<std::int32_t>(at + 1);
        entry.part = part;
        return entry;
    }

    // The entry's paragraph masks, decoded now or kept from a search before;
    // null when a record cannot be told in 64 bits (a paragraph 0 or past
    // 64) or the files do not agree.
    const std::vector<std::uint64_t>* masksOf(const Entry& entry)
    {
        // The files the masks come from are checked first, as a read would.
        pocOffsets(entry.part);
        file(Poc);
        const std::pair<int, std::int32_t> key{entry.part == IndexPart::Short ? 0 : 1, entry.offset};
        if (auto found = paragraphMasks.find(key); found != paragraphMasks.end()) {
            if (found->second.word == entry.word &&
                found->second.masks.size() == entry.documents.size())
                return &found->second.masks;
            masksHeld -= found->second.masks.size();
            paragraphMasks.erase(found);
        }
        std::vector<std::uint64_t> masks(entry.documents.size(), 0);
        bool fits = true;
        const bool ok = forEachOccurrence(entry, [&](std::size_t i, std::span<const std::uint8_t> ps) {
            for (std::uint8_t p : ps) {
                fits = fits && p >= 1 && p <= 64;
                if (fits)
                    masks[i] |= std::uint64_t{1} << (p - 1);
            }
        });
        if (!ok || !fits || masks.size() > maxParagraphMasks)
            return nullptr;
        if (masksHeld + masks.size() > maxParagraphMasks) {
            paragraphMasks.clear();
            masksHeld = 0;
        }
        masksHeld += masks.size();
        return &paragraphMasks.insert_or_assign(key, ParagraphMasks{entry.word, std::move(masks)})
                    .first->second.masks;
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
        std::string_view word;
        std::int32_t count = 0;
        DocList offsets;
        if (!readHead(in, entry.part, at, word, count) || word != entry.word ||
            static_cast<std::size_t>(count) != entry.documents.size() ||
            !in.readNumbers(at + headSize(entry.part), entry.documents.size(), offsets))
            return false;
        IndexFile& poc = file(Poc);
        for (std::size_t i = 0; i < offsets.size(); ++i) {
            std::int64_t start = std::int64_t{offsets[i]} - 1;
            const char* m = poc.view(start, 1);
            if (!m)
                return false;
            const auto length = static_cast<unsigned char>(*m);
            const char* record = poc.view(start + 1, length);
            if (length > 0 && !record)
                return false;
            visit(i, std::span(reinterpret_cast<const std::uint8_t*>(record), length));
        }
        return true;
    }
};

BaseIndex::BaseIndex(const DriveMap& drives, char drive, std::string code)
    : files_(std::make_unique<Files>(drives, drive, std::move(code)))
{
}

BaseIndex::~BaseIndex() = default;

std::int32_t BaseIndex::findPrefixOffset(std::string_view word, IndexPart part) const
{
    return files_->table(part).find(word, word.size() < 2 ? 1 : 2);
}

bool BaseIndex::isOf(const DriveMap& drives, char drive, const std::string& code) const
{
    return drive == files_->drive && code == files_->code &&
           drives.directoryOf(drive) == files_->drives.directoryOf(drive);
}

void BaseIndex::revalidate() { files_->revalidate(); }


std::optional<BaseIndex::Entry> BaseIndex::findEntry(std::string_view word) const
{
    IndexPart part = partOf(word);
    std::optional<Entry> found;
    std::int32_t end = 0;
    const std::int32_t offset = files_->table(part).find(word, word.size() < 2 ? 1 : 2, &end);
    if (word.size() >= 2 && offset > 0) {
        // The walk passes over smaller words and stops at the first greater
        // one; in the ascending heads of the prefix that is halving.
        const auto& heads = files_->groupHeads(part, word.substr(0, 2), offset, end);
        auto at = std::lower_bound(heads.begin(), heads.end(), word,
                                   [](const Files::Head& h, std::string_view w) { return h.word < w; });
        if (at != heads.end() && at->word == word)
            found = files_->entryAt(part, at->at);
        return found;
    }
    files_->scan(
        part, offset, end,
        [word](std::string_view entry) { return verdictOf(entry.compare(word)); },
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
    return [prefix](std::string_view entry) {
        return verdictOf(compareOver(entry, prefix, prefix.size()));
    };
}

constexpr IndexPart bothParts[] = {IndexPart::Short, IndexPart::Long};

}  // namespace

std::vector<BaseIndex::Entry> BaseIndex::prefixEntries(std::string_view prefix) const
{
    std::vector<Entry> entries;
    for (IndexPart part : bothParts) {
        files_->scan(part, findPrefixOffset(prefix, part), 0, prefixJudge(prefix),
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
    if (paragraph >= 1 && paragraph <= 64) {
        if (const auto* masks = files_->masksOf(entry)) {
            // Every document written, the count moved on by its bit: no branch to mispredict.
            const int shift = paragraph - 1;
            kept.resize(masks->size());
            std::size_t n = 0;
            for (std::size_t i = 0; i < masks->size(); ++i) {
                kept[n] = entry.documents[i];
                n += ((*masks)[i] >> shift) & 1;
            }
            kept.resize(n);
            return kept;
        }
    }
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
        files_->scan(part, findPrefixOffset(prefix, part), 0, prefixJudge(prefix),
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

BaseIndex& openedIndex(Session& session)
{
    const BaseEntry& base = *session.app.currentBase;
    auto* index = dynamic_cast<BaseIndex*>(session.openedBase.get());
    if (index && index->isOf(session.drives, base.drive, base.code)) {
        index->revalidate();
        return *index;
    }
    auto opened = std::make_unique<BaseIndex>(session.drives, base.drive, base.code);
    index = opened.get();
    session.openedBase = std::move(opened);
    return *index;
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
