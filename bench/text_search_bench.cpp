// Text-base search on a base of 1,000,000 documents with a Zipf vocabulary of
// 200,000 words, side by side with a peer engine doing the same boolean
// matching on the same corpus.

#include "ratio_reporter.h"
#include "xapian_peer.h"
#include "zipf_corpus.h"

#include "medium/base_builder.h"
#include "platform/scripted_ui.h"
#include "results/search_protocol.h"
#include "session/base_catalogue.h"
#include "session/session.h"
#include "textsearch/base_index.h"
#include "textsearch/doc_list.h"
#include "textsearch/field_search.h"
#include "textsearch/paragraph_search.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>

namespace fs = std::filesystem;

namespace tavu::bench {
namespace {

constexpr std::size_t documentCount = 1'000'000;
constexpr std::size_t vocabularySize = 200'000;
constexpr std::size_t wordsPerParagraph = 10;
constexpr const char* code = "BNCH";

const fs::path dataDir = fs::absolute("bench-data");

struct Fixture {
    Corpus corpus;
    std::string exactWord;  // about 1,000 documents
    std::string x, y, z;    // about 100,000 documents each
    std::string prefix;     // about 100 words begin with it
    ScriptedUi ui;
    std::unique_ptr<Session> session;
    std::unique_ptr<XapianPeer> peer;
    std::int64_t fmtBytes = 0;
};

std::string nearestFrequency(const Corpus& corpus, const std::vector<std::uint32_t>& frequency,
                             std::uint32_t wanted, const std::vector<std::string>& taken)
{
    std::size_t best = 0;
    auto distance = [&](std::size_t r) {
        return std::abs(static_cast<double>(frequency[r]) - wanted);
    };
    for (std::size_t r = 0; r < frequency.size(); ++r) {
        const auto& word = corpus.vocabulary[r];
        if (std::find(taken.begin(), taken.end(), word) == taken.end() && distance(r) < distance(best))
            best = r;
    }
    return corpus.vocabulary[best];
}

std::string prefixWithAbout(const Corpus& corpus, std::size_t wanted)
{
    std::map<std::string, std::size_t> counts;
    for (const auto& word : corpus.vocabulary)
        for (std::size_t length : {2u, 3u})
            ++counts[word.substr(0, length)];
    auto best = counts.begin();
    for (auto it = counts.begin(); it != counts.end(); ++it)
        if (std::labs(static_cast<long>(it->second) - static_cast<long>(wanted)) <
            std::labs(static_cast<long>(best->second) - static_cast<long>(wanted)))
            best = it;
    return best->first;
}

std::string text(const Corpus& corpus, const std::vector<std::uint32_t>& words)
{
    std::string out;
    for (auto word : words) {
        if (!out.empty())
            out += ' ';
        out += corpus.vocabulary[word];
    }
    return out;
}

void buildBaseOnce(const Corpus& corpus)
{
    fs::path stamp = dataDir / "medium.done";
    if (fs::exists(stamp))
        return;
    std::printf("Building the benchmark base (once)...\n");
    medium::BaseInput input;
    input.code = code;
    input.description = "Base de medida";
    input.layout.fields = {{"ANO:", 1, 4, 'N'}, {"TITULO:", 5, 64, 'C'}};
    input.layout.recordLength = 64;
    input.layout.paragraphs = {"TEXTO", "RESUMO"};
    input.documents.reserve(corpus.documents.size());
    for (const auto& document : corpus.documents) {
        medium::InputDocument entry;
        entry.values = {std::to_string(document.year),
                        corpus.vocabulary[document.paragraphs[1].front()]};
        entry.paragraphs = {{"TEXTO", text(corpus, document.paragraphs[0])},
                            {"RESUMO", text(corpus, document.paragraphs[1])}};
        input.documents.push_back(std::move(entry));
    }
    std::string error;
    if (!medium::buildBase(dataDir / "medium", input, error)) {
        std::fprintf(stderr, "cannot build the benchmark base: %s\n", error.c_str());
        std::exit(1);
    }
    std::ofstream(stamp) << "ok\n";
}

Fixture& fixture()
{
    static Fixture f = [] {
        Fixture made;
        made.corpus = makeCorpus(documentCount, vocabularySize, wordsPerParagraph, 42);
        auto frequency = documentFrequencies(made.corpus);
        made.exactWord = nearestFrequency(made.corpus, frequency, 1'000, {});
        made.x = nearestFrequency(made.corpus, frequency, 100'000, {});
        made.y = nearestFrequency(made.corpus, frequency, 100'000, {made.x});
        made.z = nearestFrequency(made.corpus, frequency, 100'000, {made.x, made.y});
        made.prefix = prefixWithAbout(made.corpus, 100);
        fs::create_directories(dataDir / "work");
        buildBaseOnce(made.corpus);
        return made;
    }();
    return f;
}

Session& session()
{
    Fixture& f = fixture();
    if (!f.session) {
        DriveMap drives;
        drives.add('B', dataDir / "medium");
        f.session = std::make_unique<Session>(f.ui, drives, dataDir / "work");
        if (!loadBaseEntry(*f.session, 0, 'B', {})) {
            std::fprintf(stderr, "cannot load the benchmark base\n");
            std::exit(1);
        }
        f.fmtBytes = static_cast<std::int64_t>(fs::file_size(dataDir / "medium/tavu/lorno/BNCH/BNCH.fmt"));
    }
    return *f.session;
}

const XapianPeer& peer()
{
    Fixture& f = fixture();
    if (!f.peer) {
        std::printf("Opening the peer's database (built once)...\n");
        f.peer = std::make_unique<XapianPeer>(dataDir / "xapian", f.corpus);
    }
    return *f.peer;
}

// One whole search as the program runs it: command line, evaluation, result record.
template <typename Evaluate>
void runSearch(benchmark::State& state, const std::string& line, Evaluate evaluate)
{
    Session& s = session();
    std::int32_t found = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove(s.workFile(workfile::results));
        fs::remove(s.workFile(workfile::partials));
        s.app.searchCount = 1;
        state.ResumeTiming();
        writeCommandLine(s, line);
        found = evaluate(s);
    }
    state.counters["documents"] = found;
}

void paragraphSearch(benchmark::State& state, const std::string& line)
{
    runSearch(state, line, evaluateParagraphSearch);
}

void BM_Lookup(benchmark::State& state)
{
    Session& s = session();
    const std::string& word = fixture().exactWord;
    std::size_t found = 0;
    for (auto _ : state) {
        BaseIndex index(s.drives, 'B', code);  // files opened included
        auto list = index.lookupWord(word);
        found = list ? list->size() : 0;
        benchmark::DoNotOptimize(list);
    }
    state.counters["documents"] = static_cast<double>(found);
}

void BM_Prefix(benchmark::State& state) { paragraphSearch(state, fixture().prefix + "$"); }
void BM_AndNot(benchmark::State& state) { paragraphSearch(state, fixture().x + " E NAO " + fixture().y); }
void BM_OrAnd(benchmark::State& state)
{
    paragraphSearch(state, fixture().x + " OU " + fixture().y + " E " + fixture().z);
}
void BM_InParagraph(benchmark::State& state) { paragraphSearch(state, fixture().x + " #RESUMO#"); }

void BM_FieldCondition(benchmark::State& state)
{
    runSearch(state, "ANO >= 2000", evaluateFieldSearch);
    state.SetBytesProcessed(state.iterations() * fixture().fmtBytes);
}

DocList randomList(std::size_t size, std::int32_t range, std::uint64_t seed)
{
    std::mt19937_64 random(seed);
    std::uniform_int_distribution<std::int32_t> pick(1, range);
    DocList list(size);
    for (auto& n : list)
        n = pick(random);
    std::sort(list.begin(), list.end());
    list.erase(std::unique(list.begin(), list.end()), list.end());
    return list;
}

void mergeBench(benchmark::State& state, DocList (*merge)(const DocList&, const DocList&))
{
    // Lists of a base of a million documents: at most a million numbers each.
    const auto a = randomList(static_cast<std::size_t>(state.range(0)), 2'000'000, 1);
    const auto b = randomList(static_cast<std::size_t>(state.range(1)), 2'000'000, 2);
    for (auto _ : state)
        benchmark::DoNotOptimize(merge(a, b));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(a.size() + b.size()));
}

void BM_Intersect(benchmark::State& state) { mergeBench(state, intersectLists); }
void BM_Unite(benchmark::State& state) { mergeBench(state, uniteLists); }

void peerBench(benchmark::State& state, std::vector<std::uint32_t> (*run)(const XapianPeer&))
{
    const XapianPeer& p = peer();
    std::size_t found = 0;
    for (auto _ : state) {
        auto list = run(p);
        found = list.size();
        benchmark::DoNotOptimize(list);
    }
    state.counters["documents"] = static_cast<double>(found);
}

void BM_PeerLookup(benchmark::State& state)
{
    peerBench(state, [](const XapianPeer& p) { return p.exact(fixture().exactWord); });
}
void BM_PeerPrefix(benchmark::State& state)
{
    peerBench(state, [](const XapianPeer& p) { return p.prefix(fixture().prefix); });
}
void BM_PeerAndNot(benchmark::State& state)
{
    peerBench(state, [](const XapianPeer& p) {
        return p.query(XapianPeer::Op::AndNot, fixture().x, fixture().y);
    });
}
void BM_PeerOrAnd(benchmark::State& state)
{
    peerBench(state,
              [](const XapianPeer& p) { return p.orThenAnd(fixture().x, fixture().y, fixture().z); });
}
void BM_PeerInParagraph(benchmark::State& state)
{
    peerBench(state, [](const XapianPeer& p) { return p.inParagraph(fixture().x, 2); });
}

}  // namespace
}  // namespace tavu::bench

using namespace tavu::bench;

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    auto unit = benchmark::kMicrosecond;
    benchmark::RegisterBenchmark("Lookup", BM_Lookup)->Unit(unit);
    benchmark::RegisterBenchmark("Prefix", BM_Prefix)->Unit(unit);
    benchmark::RegisterBenchmark("AndNot", BM_AndNot)->Unit(unit);
    benchmark::RegisterBenchmark("OrAnd", BM_OrAnd)->Unit(unit);
    benchmark::RegisterBenchmark("InParagraph", BM_InParagraph)->Unit(unit);
    benchmark::RegisterBenchmark("FieldCondition", BM_FieldCondition)->Unit(unit);
    benchmark::RegisterBenchmark("Intersect", BM_Intersect)->Args({1'000'000, 1'000'000})->Args({1'000, 1'000'000})->Unit(unit);
    benchmark::RegisterBenchmark("Unite", BM_Unite)->Args({1'000'000, 1'000'000})->Unit(unit);
    benchmark::RegisterBenchmark("PeerLookup", BM_PeerLookup)->Unit(unit);
    benchmark::RegisterBenchmark("PeerPrefix", BM_PeerPrefix)->Unit(unit);
    benchmark::RegisterBenchmark("PeerAndNot", BM_PeerAndNot)->Unit(unit);
    benchmark::RegisterBenchmark("PeerOrAnd", BM_PeerOrAnd)->Unit(unit);
    benchmark::RegisterBenchmark("PeerInParagraph", BM_PeerInParagraph)->Unit(unit);

    RatioReporter reporter({{"Lookup", "PeerLookup"},
                            {"Prefix", "PeerPrefix"},
                            {"AndNot", "PeerAndNot"},
                            {"OrAnd", "PeerOrAnd"},
                            {"InParagraph", "PeerInParagraph"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
