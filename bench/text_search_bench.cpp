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
#include <chrono>
#include <functional>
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

// The base sizes measured; every query is measured on each.
constexpr std::size_t baseSizes[] = {100'000, 1'000'000, 3'000'000};
constexpr std::size_t vocabularySize = 200'000;
constexpr std::size_t wordsPerParagraph = 10;
constexpr const char* code = "BNCH";

const fs::path benchData = fs::absolute("bench-data");

// One base of `documents` documents, with words chosen by how many documents
// hold them: a thousandth for an exact lookup, a tenth for the operands.
struct Fixture {
    std::size_t documents = 0;
    fs::path dataDir;
    Corpus corpus;
    std::string exactWord;
    std::string x, y, z;
    std::string prefix;  // about 100 words begin with it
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

void buildBaseOnce(const Corpus& corpus, const fs::path& dataDir)
{
    fs::path stamp = dataDir / "medium.done";
    if (fs::exists(stamp))
        return;
    std::printf("Building the benchmark base of %zu documents (once)...\n",
                corpus.documents.size());
    std::fflush(stdout);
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

Fixture& fixture(std::size_t documents)
{
    static std::map<std::size_t, std::unique_ptr<Fixture>> made;
    auto& slot = made[documents];
    if (slot)
        return *slot;
    slot = std::make_unique<Fixture>();
    Fixture& f = *slot;
    f.documents = documents;
    f.dataDir = benchData / ("text-" + std::to_string(documents));
    f.corpus = makeCorpus(documents, vocabularySize, wordsPerParagraph, 42);
    auto frequency = documentFrequencies(f.corpus);
    const auto share = [documents](double part) {
        return static_cast<std::uint32_t>(static_cast<double>(documents) * part);
    };
    f.exactWord = nearestFrequency(f.corpus, frequency, share(0.001), {});
    f.x = nearestFrequency(f.corpus, frequency, share(0.1), {});
    f.y = nearestFrequency(f.corpus, frequency, share(0.1), {f.x});
    f.z = nearestFrequency(f.corpus, frequency, share(0.1), {f.x, f.y});
    f.prefix = prefixWithAbout(f.corpus, 100);
    fs::create_directories(f.dataDir / "work");
    buildBaseOnce(f.corpus, f.dataDir);

    DriveMap drives;
    drives.add('B', f.dataDir / "medium");
    f.session = std::make_unique<Session>(f.ui, drives, f.dataDir / "work");
    if (!loadBaseEntry(*f.session, 0, 'B', {})) {
        std::fprintf(stderr, "cannot load the benchmark base\n");
        std::exit(1);
    }
    f.fmtBytes = static_cast<std::int64_t>(
        fs::file_size(f.dataDir / "medium/tavu/lorno/BNCH/BNCH.fmt"));
    std::printf("Opening the peer's database of %zu documents (built once)...\n", documents);
    std::fflush(stdout);
    f.peer = std::make_unique<XapianPeer>(f.dataDir / "xapian", f.corpus);
    f.corpus.documents = {};  // the bases are built: only the words are needed from here on
    return f;
}

// One whole search as the program runs it: command line, evaluation, result
// record; the work files of the iteration before are removed untimed.
std::int32_t searchOnce(Session& s, const std::string& line, std::int32_t (*evaluate)(Session&))
{
    writeCommandLine(s, line);
    return evaluate(s);
}

void clearWork(Session& s)
{
    fs::remove(s.workFile(workfile::results));
    fs::remove(s.workFile(workfile::partials));
    s.app.searchCount = 1;
}

// A query of the bench: ours and each way the peer answers it.
struct Query {
    std::string name;
    std::function<std::size_t(Fixture&)> ours;
    bool oursWritesFiles = true;
    std::vector<std::pair<std::string, std::function<std::size_t(const XapianPeer&, Fixture&)>>>
        peers;
};

std::size_t paragraphSearch(Fixture& f, const std::string& line)
{
    return static_cast<std::size_t>(searchOnce(*f.session, line, evaluateParagraphSearch));
}

std::vector<Query> queries()
{
    using Peer = std::function<std::size_t(const XapianPeer&, Fixture&)>;
    auto peer = [](auto run) -> Peer {
        return [run](const XapianPeer& p, Fixture& f) { return run(p, f).size(); };
    };
    std::vector<Query> q;
    // A lookup on the open base: the session keeps the index open.
    q.push_back({"Lookup",
                 [](Fixture& f) {
                     auto list = openedIndex(*f.session).lookupWord(f.exactWord);
                     return list ? list->size() : 0;
                 },
                 false,
                 {{"PeerLookup", peer([](const XapianPeer& p, Fixture& f) { return p.exact(f.exactWord); })},
                  {"PeerLookupPostings",
                   peer([](const XapianPeer& p, Fixture& f) { return p.exactPostings(f.exactWord); })}}});
    q.push_back({"Prefix", [](Fixture& f) { return paragraphSearch(f, f.prefix + "$"); }, true,
                 {{"PeerPrefix", peer([](const XapianPeer& p, Fixture& f) { return p.prefix(f.prefix); })}}});
    q.push_back({"AndNot", [](Fixture& f) { return paragraphSearch(f, f.x + " E NAO " + f.y); }, true,
                 {{"PeerAndNot", peer([](const XapianPeer& p, Fixture& f) {
                       return p.query(XapianPeer::Op::AndNot, f.x, f.y);
                   })}}});
    q.push_back({"OrAnd",
                 [](Fixture& f) { return paragraphSearch(f, f.x + " OU " + f.y + " E " + f.z); }, true,
                 {{"PeerOrAnd",
                   peer([](const XapianPeer& p, Fixture& f) { return p.orThenAnd(f.x, f.y, f.z); })}}});
    q.push_back({"InParagraph", [](Fixture& f) { return paragraphSearch(f, f.x + " #RESUMO#"); }, true,
                 {{"PeerInParagraph",
                   peer([](const XapianPeer& p, Fixture& f) { return p.inParagraph(f.x, 2); })},
                  {"PeerInParagraphPostings", peer([](const XapianPeer& p, Fixture& f) {
                       return p.inParagraphPostings(f.x, 2);
                   })}}});
    return q;
}

// Seconds a call takes, the best of a few after one to warm up.
template <typename Call>
double secondsOf(Call call)
{
    call();
    double best = 1e9;
    for (int round = 0; round < 3; ++round) {
        auto start = std::chrono::steady_clock::now();
        call();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

constexpr int repetitions = 5;
constexpr double secondsPerRepetition = 0.2;  // of the slowest of a query's forms

// Registers a query on a base: ours and the peer's forms with one number of
// iterations, enough for the slowest form to run a fifth of a second.
void registerQuery(const Query& query, std::size_t documents,
                   std::vector<std::pair<std::string, std::string>>& pairs)
{
    Fixture& f = fixture(documents);
    double slowest = secondsOf([&] {
        clearWork(*f.session);
        query.ours(f);
    });
    for (const auto& [name, run] : query.peers)
        slowest = std::max(slowest, secondsOf([&, &run = run] { run(*f.peer, f); }));
    const auto iterations = static_cast<benchmark::IterationCount>(
        std::clamp(secondsPerRepetition / slowest, 1.0, 1e6));

    const std::string size = "/" + std::to_string(documents);
    auto setUp = [](benchmark::internal::Benchmark* b, benchmark::IterationCount n) {
        b->Iterations(n)->Repetitions(repetitions)->ReportAggregatesOnly(true)->Unit(
            benchmark::kMicrosecond);
    };
    setUp(benchmark::RegisterBenchmark((query.name + size).c_str(),
                                       [&query, &f](benchmark::State& state) {
                                           std::size_t found = 0;
                                           for (auto _ : state) {
                                               if (query.oursWritesFiles) {
                                                   state.PauseTiming();
                                                   clearWork(*f.session);
                                                   state.ResumeTiming();
                                               }
                                               found = query.ours(f);
                                           }
                                           state.counters["documents"] = static_cast<double>(found);
                                       }),
          iterations);
    std::string peerNames;
    for (const auto& [name, run] : query.peers) {
        setUp(benchmark::RegisterBenchmark((name + size).c_str(),
                                           [&run = run, &f](benchmark::State& state) {
                                               std::size_t found = 0;
                                               for (auto _ : state) {
                                                   found = run(*f.peer, f);
                                                   benchmark::DoNotOptimize(found);
                                               }
                                               state.counters["documents"] =
                                                   static_cast<double>(found);
                                           }),
              iterations);
        peerNames += (peerNames.empty() ? "" : "|") + name + size;
    }
    pairs.push_back({query.name + size, peerNames});
}

void BM_FieldCondition(benchmark::State& state)
{
    Fixture& f = fixture(1'000'000);
    std::int32_t found = 0;
    for (auto _ : state) {
        state.PauseTiming();
        clearWork(*f.session);
        state.ResumeTiming();
        found = searchOnce(*f.session, "ANO >= 2000", evaluateFieldSearch);
    }
    state.counters["documents"] = found;
    state.SetBytesProcessed(state.iterations() * f.fmtBytes);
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
    // Lists of a base of two million documents: about a million numbers each.
    const auto a = randomList(static_cast<std::size_t>(state.range(0)), 2'000'000, 1);
    const auto b = randomList(static_cast<std::size_t>(state.range(1)), 2'000'000, 2);
    for (auto _ : state)
        benchmark::DoNotOptimize(merge(a, b));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(a.size() + b.size()));
    state.counters["numbers"] = static_cast<double>(a.size() + b.size());
}

void BM_Intersect(benchmark::State& state) { mergeBench(state, intersectLists); }
void BM_Unite(benchmark::State& state) { mergeBench(state, uniteLists); }
void BM_Subtract(benchmark::State& state) { mergeBench(state, subtractLists); }
void BM_IntersectScalar(benchmark::State& state)
{
    mergeBench(state, [](const DocList& a, const DocList& b) {
        return linearMerge(MergeOp::Intersect, a, b, MergeKernel::Scalar);
    });
}
void BM_UniteScalar(benchmark::State& state)
{
    mergeBench(state, [](const DocList& a, const DocList& b) {
        return linearMerge(MergeOp::Unite, a, b, MergeKernel::Scalar);
    });
}

}  // namespace
}  // namespace tavu::bench

using namespace tavu::bench;

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    std::printf("machine load before the bases are built: %s\n", RatioReporter::machineLoad().c_str());
    std::vector<std::pair<std::string, std::string>> pairs;
    static const std::vector<Query> all = queries();
    for (std::size_t documents : baseSizes)
        for (const Query& query : all)
            registerQuery(query, documents, pairs);

    auto unit = benchmark::kMicrosecond;
    auto merges = [&](benchmark::internal::Benchmark* b) {
        b->Args({1'000'000, 1'000'000})->Repetitions(repetitions)->ReportAggregatesOnly(true)->Unit(unit);
    };
    benchmark::RegisterBenchmark("FieldCondition", BM_FieldCondition)
        ->Repetitions(repetitions)->ReportAggregatesOnly(true)->Unit(unit);
    merges(benchmark::RegisterBenchmark("Intersect", BM_Intersect));
    merges(benchmark::RegisterBenchmark("IntersectScalar", BM_IntersectScalar));
    merges(benchmark::RegisterBenchmark("Unite", BM_Unite));
    merges(benchmark::RegisterBenchmark("UniteScalar", BM_UniteScalar));
    merges(benchmark::RegisterBenchmark("Subtract", BM_Subtract));
    benchmark::RegisterBenchmark("Intersect", BM_Intersect)->Args({1'000, 1'000'000})
        ->Repetitions(repetitions)->ReportAggregatesOnly(true)->Unit(unit);

    RatioReporter ratios(pairs);
    for (std::size_t documents : baseSizes) {
        const std::string size = "/" + std::to_string(documents);
        const double goal = documents == 100'000 ? 0.5 : 0.1;
        for (const Query& query : all)
            ratios.setGoal(query.name + size, goal);
    }
    benchmark::RunSpecifiedBenchmarks(&ratios);

    // The goals that are not ratios.
    std::printf("\n%-44s %14s %14s %8s\n", "goal", "ours", "limit", "");
    if (auto t = ratios.time("Lookup/1000000"))
        std::printf("%-44s %11.2f us %11.2f us %8s\n", "lookup on an open base (1,000,000 documents)",
                    *t, 5.0, *t <= 5.0 ? "met" : "missed");
    for (const char* merge : {"Intersect/1000000/1000000", "Unite/1000000/1000000",
                              "Subtract/1000000/1000000"}) {
        if (auto t = ratios.time(merge)) {
            // About 1.58 million numbers in the two lists (each a million draws of two million).
            const double numbers = static_cast<double>(randomList(1'000'000, 2'000'000, 1).size() +
                                                       randomList(1'000'000, 2'000'000, 2).size());
            const double perSecond = numbers / (*t * 1e-6);
            std::printf("%-44s %10.2f G/s %10.2f G/s %8s\n", merge, perSecond / 1e9, 1.0,
                        perSecond >= 1e9 ? "met" : "missed");
        }
    }
    benchmark::Shutdown();
    return 0;
}
