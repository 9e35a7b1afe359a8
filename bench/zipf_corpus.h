#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tavu::bench {

// A synthetic corpus: a vocabulary whose words are drawn with Zipf-distributed
// frequencies, documents of two paragraphs, and a year per document. The same
// seed always gives the same corpus.
struct Corpus {
    std::vector<std::string> vocabulary;  // rank order: vocabulary[0] is the most frequent
    struct Document {
        std::vector<std::uint32_t> paragraphs[2];  // word ranks
        int year = 0;
    };
    std::vector<Document> documents;
};

Corpus makeCorpus(std::size_t documents, std::size_t vocabularySize, std::size_t wordsPerParagraph,
                  std::uint64_t seed);

// A paragraph's words as text, one space between them.
std::string paragraphText(const Corpus& corpus, const std::vector<std::uint32_t>& words);

// Number of documents each word occurs in, by rank.
std::vector<std::uint32_t> documentFrequencies(const Corpus& corpus);

}  // namespace tavu::bench
