#pragma once

#include "platform/binary_io.h"
#include "platform/drive_map.h"
#include "session/session.h"
#include "textsearch/doc_list.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavu {

// The short-word part (words of up to 8 characters: .ISH, .sho, .sap) or the
// long-word part (9 to 30 characters: .ILO, .lon, .lap).
enum class IndexPart { Short, Long };

IndexPart partOf(std::string_view word);

// The inverted index of one base, read through the drive map. Each file is
// opened on first use and stays open (a prefix table read) as long as the
// object, so that a dialog can follow every keystroke; nothing is ever
// written. A missing or damaged file (an offset past its end, a count running
// past it, entries or prefix lines out of order) finds nothing, never crashes.
class BaseIndex : public KeptOpen {
public:
    BaseIndex(const DriveMap& drives, char drive, std::string code);
    ~BaseIndex() override;
    BaseIndex(const BaseIndex&) = delete;
    BaseIndex& operator=(const BaseIndex&) = delete;

    // Whether this is the index of that base on the drive as mapped now.
    bool isOf(const DriveMap& drives, char drive, const std::string& code) const;
    // Begins a search: each file kept open is checked (one fstat) when the
    // search first uses it, and one whose size or modification time changed,
    // or that was removed or replaced, is opened again.
    void revalidate();

    // Offset (from 1) of the first entry of the word's two-letter prefix
    // (one letter for a one-letter word) in the part's entry file; 0 when absent.
    std::int32_t findPrefixOffset(std::string_view word, IndexPart part) const;

    // The documents of an exact word; nothing when it is not indexed.
    std::optional<DocList> lookupWord(std::string_view word) const;

    // An entry of an entry file as a scan finds it.
    struct Entry {
        std::string word;         // cut at its first blank
        std::int32_t offset = 0;  // from 1, valid in .sho/.lon and .sap/.lap alike
        IndexPart part = IndexPart::Short;
        DocList documents;
    };
    // The entry of an exact word.
    std::optional<Entry> findEntry(std::string_view word) const;
    // Every entry whose word begins with `prefix`, short part first, each in
    // file order; words shorter than the prefix are passed over.
    std::vector<Entry> prefixEntries(std::string_view prefix) const;

    // Per document of an entry, the paragraphs (1-based) the word occurs in.
    struct Occurrence {
        std::int32_t document = 0;
        std::vector<std::uint8_t> paragraphs;
    };
    std::vector<Occurrence> readOccurrences(IndexPart part, std::int32_t entryOffset) const;

    // The documents of an entry in which its word occurs in paragraph
    // `paragraph` (1-based).
    DocList documentsInParagraph(const Entry& entry, int paragraph) const;

    // Every indexed word that begins with `prefix`, in sorted order (as a
    // sorted list box shows them); reads only the entries of the prefix.
    std::vector<std::string> listDictionaryWords(std::string_view prefix) const;

private:
    struct Files;
    std::unique_ptr<Files> files_;
};

// The index of the session's current base, kept open in the session between
// searches and revalidated on each call.
BaseIndex& openedIndex(Session& session);

// Number of documents of a base: the whole records of its .fmt file (its size
// over the record length), counting only what the file holds before a hole
// and no more than a document number can name (2^31 - 1).
std::int32_t documentTotal(const DriveMap& drives, char drive, const std::string& code,
                           std::int32_t recordLength);

}  // namespace tavu
