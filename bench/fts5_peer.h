#pragma once

#include "zipf_corpus.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace tavu::bench {

// The same corpus in an SQLite full-text table (one column per paragraph,
// column-level detail, its own prefix indexes of two and three letters,
// merged into one segment), asked through one prepared statement that is
// reused for every query. Document numbers are the table's row ids.
class Fts5Peer {
public:
    // Opens the database under the directory `path`, building it from the
    // corpus first when absent.
    Fts5Peer(const std::filesystem::path& path, const Corpus& corpus);
    ~Fts5Peer();
    Fts5Peer(const Fts5Peer&) = delete;
    Fts5Peer& operator=(const Fts5Peer&) = delete;

    std::vector<std::uint32_t> exact(const std::string& word) const;
    std::vector<std::uint32_t> prefix(const std::string& prefix) const;
    std::vector<std::uint32_t> andNot(const std::string& a, const std::string& b) const;
    std::vector<std::uint32_t> orThenAnd(const std::string& a, const std::string& b,
                                         const std::string& c) const;
    // Documents with the word in the given paragraph (1 or 2).
    std::vector<std::uint32_t> inParagraph(const std::string& word, int paragraph) const;

private:
    std::vector<std::uint32_t> match(const std::string& expression) const;

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tavu::bench
