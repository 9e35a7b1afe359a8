#include "zipf_corpus.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <unordered_set>

namespace tavu::bench {

namespace {

// Letter weights of written Portuguese, so that two-letter prefixes are as
// uneven as in a real dictionary.
constexpr std::array<double, 26> letterWeights = {
    14.6, 1.0, 3.9, 5.0, 12.6, 1.0, 1.3, 1.3, 6.2, 0.4, 0.1, 2.8, 4.7,
    5.0,  10.7, 2.5, 1.2, 6.5, 7.8, 4.3, 4.6, 1.7, 0.1, 0.2, 0.1, 0.5};

std::vector<std::string> makeVocabulary(std::size_t size, std::mt19937_64& random)
{
    std::discrete_distribution<int> letter(letterWeights.begin(), letterWeights.end());
    std::uniform_int_distribution<int> length(3, 12);
    std::unordered_set<std::string> seen;
    std::vector<std::string> words;
    words.reserve(size);
    while (words.size() < size) {
        std::string word(static_cast<std::size_t>(length(random)), ' ');
        for (char& c : word)
            c = static_cast<char>('A' + letter(random));
        if (seen.insert(word).second)
            words.push_back(std::move(word));
    }
    return words;
}

}  // namespace

Corpus makeCorpus(std::size_t documents, std::size_t vocabularySize, std::size_t wordsPerParagraph,
                  std::uint64_t seed)
{
    std::mt19937_64 random(seed);
    Corpus corpus;
    corpus.vocabulary = makeVocabulary(vocabularySize, random);

    std::vector<double> cumulative(vocabularySize);
    double sum = 0;
    for (std::size_t rank = 0; rank < vocabularySize; ++rank)
        cumulative[rank] = sum += 1.0 / static_cast<double>(rank + 1);
    std::uniform_real_distribution<double> uniform(0.0, sum);
    std::uniform_int_distribution<int> year(1900, 2026);

    corpus.documents.resize(documents);
    for (auto& document : corpus.documents) {
        for (auto& paragraph : document.paragraphs) {
            paragraph.resize(wordsPerParagraph);
            for (auto& word : paragraph)
                word = static_cast<std::uint32_t>(
                    std::lower_bound(cumulative.begin(), cumulative.end(), uniform(random)) -
                    cumulative.begin());
        }
        document.year = year(random);
    }
    return corpus;
}

std::string paragraphText(const Corpus& corpus, const std::vector<std::uint32_t>& words)
{
    std::string out;
    for (auto word : words) {
        if (!out.empty())
            out += ' ';
        out += corpus.vocabulary[word];
    }
    return out;
}

std::vector<std::uint32_t> documentFrequencies(const Corpus& corpus)
{
    std::vector<std::uint32_t> frequency(corpus.vocabulary.size(), 0);
    std::vector<std::uint32_t> lastSeen(corpus.vocabulary.size(), 0);
    std::uint32_t number = 0;
    for (const auto& document : corpus.documents) {
        ++number;
        for (const auto& paragraph : document.paragraphs)
            for (auto word : paragraph)
                if (lastSeen[word] != number) {
                    lastSeen[word] = number;
                    ++frequency[word];
                }
    }
    return frequency;
}

}  // namespace tavu::bench
