#pragma once

#include "zipf_corpus.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace tavu::bench {

// The same corpus in a peer search engine, queried with boolean matching only
// and asked for every matching document in the fastest ways it offers: a
// match set bounded by the most documents the query can match (from the
// terms' frequencies), and for a single term its posting list read directly.
class XapianPeer {
public:
    // Opens the database at `path`, building it from the corpus first when absent.
    XapianPeer(const std::filesystem::path& path, const Corpus& corpus);
    ~XapianPeer();

    enum class Op { And, Or, AndNot };
    // Every document number matching `a op b`, ascending.
    std::vector<std::uint32_t> query(Op op, const std::string& a, const std::string& b) const;
    // (a OR b) AND c.
    std::vector<std::uint32_t> orThenAnd(const std::string& a, const std::string& b,
                                         const std::string& c) const;
    // Every document with a word of the prefix.
    std::vector<std::uint32_t> prefix(const std::string& prefix) const;
    // Documents with the word in the given paragraph (1 or 2).
    std::vector<std::uint32_t> inParagraph(const std::string& word, int paragraph) const;
    std::vector<std::uint32_t> exact(const std::string& word) const;

    // The same two single-term queries through the term's posting list.
    std::vector<std::uint32_t> inParagraphPostings(const std::string& word, int paragraph) const;
    std::vector<std::uint32_t> exactPostings(const std::string& word) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tavu::bench
