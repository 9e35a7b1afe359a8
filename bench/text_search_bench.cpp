// Text-base search on bases of 100,000 to 3,000,000 documents with a Zipf
// vocabulary of 200,000 words, side by side with two peer engines doing the
// same boolean matching on the same corpus; every pair is first checked to
// find the same documents.

#include "ratio_reporter.h"
#include "fts5_peer.h"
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
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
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

// Lookups and prefixes rotate over this many words (prefixes) of similar
// frequency, so that no read-ahead holds the next one's list.
constexpr std::size_t rotation = 512;

// One base of `documents` documents, with words chosen by how many documents
// hold them: a thousandth for an exact lookup, a tenth for the operands.
struct Fixture {
    std::size_t documents = 0;
    fs::path dataDir;
    Corpus corpus;
    std::vector<std::string> exactWords;  // rotation words, each in about a thousandth
    std::string x, y, z;
    std::vector<std::string> prefixes;  // rotation prefixes, each of about 100 words
    ScriptedUi ui;
    std::unique_ptr<Session> session;
    std::unique_ptr<XapianPeer> xapian;
    std::unique_ptr<Fts5Peer> fts5;
    std::int64_t fmtBytes = 0;
};

// The `count` words whose document frequency is nearest `wanted`, leaving
// out `taken`.
std::vector<std::string> nearestFrequency(const Corpus& corpus,
                                          const std::vector<std::uint32_t>& frequency,
                                          std::uint32_t wanted, std::size_t count,
                                          const std::vector<std::string>& taken = {})
{
    std::vector<std::size_t> ranks(frequency.size());
    for (std::size_t r = 0; r < ranks.size(); ++r)
        ranks[r] = r;
    const auto distance = [&](std::size_t r) {
        return std::abs(static_cast<double>(frequency[r]) - wanted);
    };
    std::stable_sort(ranks.begin(), ranks.end(),
                     [&](std::size_t a, std::size_t b) { return distance(a) < distance(b); });
    std::vector<std::string> words;
    for (std::size_t r : ranks) {
        if (words.size() == count)
            break;
        if (std::find(taken.begin(), taken.end(), corpus.vocabulary[r]) == taken.end())
            words.push_back(corpus.vocabulary[r]);
    }
    return words;
}

// The `count` prefixes of two or three letters that begin nearest `wanted` words.
std::vector<std::string> prefixesWithAbout(const Corpus& corpus, std::size_t wanted,
                                           std::size_t count)
{
    std::map<std::string, std::size_t> counts;
    for (const auto& word : corpus.vocabulary)
        for (std::size_t length : {2u, 3u})
            ++counts[word.substr(0, length)];
    std::vector<std::pair<std::string, std::size_t>> all(counts.begin(), counts.end());
    const auto distance = [wanted](std::size_t n) {
        return std::labs(static_cast<long>(n) - static_cast<long>(wanted));
    };
    std::stable_sort(all.begin(), all.end(),
                     [&](const auto& a, const auto& b) { return distance(a.second) < distance(b.second); });
    std::vector<std::string> prefixes;
    for (std::size_t i = 0; i < count && i < all.size(); ++i)
        prefixes.push_back(all[i].first);
    return prefixes;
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
        entry.paragraphs = {{"TEXTO", paragraphText(corpus, document.paragraphs[0])},
                            {"RESUMO", paragraphText(corpus, document.paragraphs[1])}};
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
    f.exactWords = nearestFrequency(f.corpus, frequency, share(0.001), rotation);
    const auto operands = nearestFrequency(f.corpus, frequency, share(0.1), 3, f.exactWords);
    f.x = operands[0];
    f.y = operands[1];
    f.z = operands[2];
    f.prefixes = prefixesWithAbout(f.corpus, 100, rotation);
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
    std::printf("Opening the peers' databases of %zu documents (built once)...\n", documents);
    std::fflush(stdout);
    f.xapian = std::make_unique<XapianPeer>(f.dataDir / "xapian", f.corpus);
    f.fts5 = std::make_unique<Fts5Peer>(f.dataDir / "fts5", f.corpus);
    f.corpus.documents = {};  // the bases are built: only the words are needed from here on
    return f;
}

// One whole search as the program runs it: command line, evaluation, result
// record; the work files of the iteration before are removed untimed.
std::int32_t searchOnce(Session& s, const std::string& line,
                        std::optional<std::int32_t> (*evaluate)(Session&))
{
    writeCommandLine(s, line);
    const std::optional<std::int32_t> found = evaluate(s);
    if (!found) {
        // Its work files could not be written: no figure would mean anything.
        std::fprintf(stderr, "text bench: the search \"%s\" could not write its work files\n", line.c_str());
        std::exit(1);
    }
    return *found;
}

void clearWork(Session& s)
{
    fs::remove(s.workFile(workfile::results));
    fs::remove(s.workFile(workfile::partials));
    s.app.searchCount = 1;
}

using Answer = std::vector<std::uint32_t>;

// A query of the bench, at turn `turn` of the rotation: ours (the count it
// found, timed; the documents it found, for the check) and each way the
// peers answer it.
struct Query {
    std::string name;
    std::function<std::size_t(Fixture&, std::size_t)> ours;
    std::function<Answer(Fixture&, std::size_t)> oursAnswer;
    bool oursWritesFiles = true;
    std::size_t turns = 1;  // how many different queries the rotation has
    std::vector<std::pair<std::string, std::function<Answer(Fixture&, std::size_t)>>> peers;
};

// A paragraph search's command line at a turn.
using Line = std::function<std::string(const Fixture&, std::size_t)>;

Query paragraphQuery(std::string name, Line line, std::size_t turns)
{
    auto ours = [line](Fixture& f, std::size_t turn) {
        return static_cast<std::size_t>(
            searchOnce(*f.session, line(f, turn), evaluateParagraphSearch));
    };
    auto answer = [ours](Fixture& f, std::size_t turn) {
        clearWork(*f.session);
        ours(f, turn);
        Answer found;
        if (auto result = readResult(*f.session, 1))
            found.assign(result->numbers.begin(), result->numbers.end());
        return found;
    };
    return {std::move(name), ours, answer, true, turns, {}};
}

std::vector<Query> queries()
{
    std::vector<Query> q;
    // A lookup on the open base: the session keeps the index open.
    const auto lookup = [](Fixture& f, std::size_t turn) {
        return openedIndex(*f.session).lookupWord(f.exactWords[turn % rotation]);
    };
    q.push_back({"Lookup",
                 [lookup](Fixture& f, std::size_t turn) {
                     auto list = lookup(f, turn);
                     return list ? list->size() : 0;
                 },
                 [lookup](Fixture& f, std::size_t turn) {
                     auto list = lookup(f, turn);
                     return list ? Answer(list->begin(), list->end()) : Answer{};
                 },
                 false,
                 rotation,
                 {{"PeerLookup",
                   [](Fixture& f, std::size_t t) { return f.xapian->exact(f.exactWords[t % rotation]); }},
                  {"PeerLookupPostings",
                   [](Fixture& f, std::size_t t) {
                       return f.xapian->exactPostings(f.exactWords[t % rotation]);
                   }},
                  {"Fts5Lookup",
                   [](Fixture& f, std::size_t t) { return f.fts5->exact(f.exactWords[t % rotation]); }}}});

    Query prefix = paragraphQuery(
        "Prefix", [](const Fixture& f, std::size_t t) { return f.prefixes[t % rotation] + "$"; },
        rotation);
    prefix.peers = {
        {"PeerPrefix", [](Fixture& f, std::size_t t) { return f.xapian->prefix(f.prefixes[t % rotation]); }},
        {"Fts5Prefix", [](Fixture& f, std::size_t t) { return f.fts5->prefix(f.prefixes[t % rotation]); }}};
    q.push_back(std::move(prefix));

    Query andNot = paragraphQuery(
        "AndNot", [](const Fixture& f, std::size_t) { return f.x + " E NAO " + f.y; }, 1);
    andNot.peers = {{"PeerAndNot",
                     [](Fixture& f, std::size_t) {
                         return f.xapian->query(XapianPeer::Op::AndNot, f.x, f.y);
                     }},
                    {"Fts5AndNot", [](Fixture& f, std::size_t) { return f.fts5->andNot(f.x, f.y); }}};
    q.push_back(std::move(andNot));

    Query orAnd = paragraphQuery(
        "OrAnd", [](const Fixture& f, std::size_t) { return f.x + " OU " + f.y + " E " + f.z; }, 1);
    orAnd.peers = {
        {"PeerOrAnd", [](Fixture& f, std::size_t) { return f.xapian->orThenAnd(f.x, f.y, f.z); }},
        {"Fts5OrAnd", [](Fixture& f, std::size_t) { return f.fts5->orThenAnd(f.x, f.y, f.z); }}};
    q.push_back(std::move(orAnd));

    Query inParagraph = paragraphQuery(
        "InParagraph", [](const Fixture& f, std::size_t) { return f.x + " #RESUMO#"; }, 1);
    inParagraph.peers = {
        {"PeerInParagraph", [](Fixture& f, std::size_t) { return f.xapian->inParagraph(f.x, 2); }},
        {"PeerInParagraphPostings",
         [](Fixture& f, std::size_t) { return f.xapian->inParagraphPostings(f.x, 2); }},
        {"Fts5InParagraph", [](Fixture& f, std::size_t) { return f.fts5->inParagraph(f.x, 2); }}};
    q.push_back(std::move(inParagraph));
    return q;
}

// The peers that are Xapian's forms (the faster counts) and SQLite's.
bool isFts5(const std::string& peer)
{
    return peer.rfind("Fts5", 0) == 0;
}

// Every turn of the query, ours against each peer form: the same documents.
void checkAnswers(const Query& query, Fixture& f, const std::string& size)
{
    for (std::size_t turn = 0; turn < query.turns; ++turn) {
        const Answer ours = query.oursAnswer(f, turn);
        for (const auto& [name, run] : query.peers) {
            const Answer theirs = run(f, turn);
            requireSameAnswer(ours == theirs, query.name + size + " against " + name + size,
                              "turn " + std::to_string(turn) + ": " + std::to_string(ours.size()) +
                                  " documents against " + std::to_string(theirs.size()));
        }
    }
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

// Registers a query on a base: ours and the peers' forms with one number of
// iterations, enough for the slowest form to run a fifth of a second; every
// side starts the rotation at its first turn.
void registerQuery(const Query& query, std::size_t documents,
                   std::vector<std::pair<std::string, std::string>>& pairs)
{
    Fixture& f = fixture(documents);
    const std::string size = "/" + std::to_string(documents);
    checkAnswers(query, f, size);
    double slowest = secondsOf([&] {
        clearWork(*f.session);
        query.ours(f, 0);
    });
    for (const auto& [name, run] : query.peers)
        slowest = std::max(slowest, secondsOf([&, &run = run] { run(f, 0); }));
    const auto iterations = static_cast<benchmark::IterationCount>(
        std::clamp(secondsPerRepetition / slowest, 1.0, 1e6));

    auto setUp = [](benchmark::internal::Benchmark* b, benchmark::IterationCount n) {
        b->Iterations(n)->Repetitions(repetitions)->ReportAggregatesOnly(true)->Unit(
            benchmark::kMicrosecond);
    };
    setUp(benchmark::RegisterBenchmark((query.name + size).c_str(),
                                       [&query, &f](benchmark::State& state) {
                                           std::size_t found = 0, turn = 0;
                                           for (auto _ : state) {
                                               if (query.oursWritesFiles) {
                                                   state.PauseTiming();
                                                   clearWork(*f.session);
                                                   state.ResumeTiming();
                                               }
                                               found = query.ours(f, turn++);
                                           }
                                           state.counters["documents"] = static_cast<double>(found);
                                       }),
          iterations);
    std::string xapianNames;
    for (const auto& [name, run] : query.peers) {
        setUp(benchmark::RegisterBenchmark((name + size).c_str(),
                                           [&run = run, &f](benchmark::State& state) {
                                               std::size_t found = 0, turn = 0;
                                               for (auto _ : state) {
                                                   found = run(f, turn++).size();
                                                   benchmark::DoNotOptimize(found);
                                               }
                                               state.counters["documents"] =
                                                   static_cast<double>(found);
                                           }),
              iterations);
        if (isFts5(name))
            pairs.push_back({query.name + size, name + size});
        else
            xapianNames += (xapianNames.empty() ? "" : "|") + name + size;
    }
    pairs.push_back({query.name + size, xapianNames});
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
    initializeInterleaved(argc, argv);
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
    // Against Xapian: half its time at 100,000 documents, a tenth above
    // (a word limited to a paragraph: its time); against SQLite: its time at
    // 100,000 documents.
    for (const auto& [ours, peer] : pairs) {
        const bool small = ours.ends_with("/100000");
        if (isFts5(peer)) {
            if (small)
                ratios.setGoal(ours, peer, 1.0);
        } else {
            ratios.setGoal(ours, peer, small ? 0.5 : ours.starts_with("InParagraph") ? 1.0 : 0.1);
        }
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
