// The marks of a search in a document of 32767 lines with the word on every
// text line: the places found and the marked text made (what the document
// window lays over its text and what tavu-cli show --marks prints), side by
// side with Xapian highlighting the same query in the same text with its
// snippet generator, checked to mark as many places; then the whole window
// showing that document with its marks, which is the wait the user sees.
// Xapian before Qt: its headers use the names Qt makes keywords of.
#include <xapian.h>

#include "ratio_reporter.h"

#include "display/document_page.h"
#include "display/document_window.h"
#include "display/result_windows.h"
#include "medium/base_builder.h"
#include "platform/cp1252.h"
#include "platform/qt_dialog.h"
#include "platform/scripted_ui.h"
#include "results/search_protocol.h"
#include "session/base_catalogue.h"
#include "session/session.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPlainTextEdit>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace tavu::bench {
namespace {

const fs::path mediumDir = fs::absolute("bench-data") / "marcas";
const fs::path workDir = fs::absolute("bench-data") / "marcas-work";
constexpr char drive = 'B';
const std::string directory = "B:\\tavu\\lorno\\MARC";
// A heading and 32766 text lines: the most lines a document may have.
constexpr int textLines = 32766;

void writeBaseOnce()
{
    if (fs::exists(mediumDir / "written"))
        return;
    medium::BaseInput input;
    input.code = "MARC";
    input.description = "Marcas";
    input.layout.fields = {{"NUMERO", 1, 6, 'N'}};
    input.layout.recordLength = 6;
    input.layout.paragraphs = {"TEXTO"};
    medium::InputDocument document;
    document.values = {"1"};
    std::string text;
    for (int i = 1; i <= textLines; ++i)
        text += "Linha " + std::to_string(i) + (i % 2 ? " do Cora\xe7\xe3o" : " do cora\xe7\xe3o") +
                " que bate\n";
    document.paragraphs = {{"TEXTO", text}};
    input.documents = {document};
    std::string error;
    if (!medium::buildBase(mediumDir, input, error)) {
        std::fprintf(stderr, "cannot write the bench base: %s\n", error.c_str());
        std::exit(1);
    }
    std::ofstream(mediumDir / "written") << "ok\n";
}

// A session whose search 1 is CORACAO on that base, finding its document.
struct MarkedSearch {
    MarkedSearch() : session(ui, drives(), workDir)
    {
        writeBaseOnce();
        fs::remove_all(workDir);
        fs::create_directories(workDir);
        session.app.mainWindow = WindowHandle{&session};
        if (!appendHistory(session, 1, directory, "CORACAO") ||
            !appendResult(session, 1, 'T', directory, "", "", std::vector<std::int32_t>{1})) {
            std::fprintf(stderr, "cannot write the bench's work files\n");
            std::exit(1);
        }
        session.app.searchCount = 1;
    }
    static DriveMap drives()
    {
        DriveMap map;
        map.add(drive, mediumDir);
        return map;
    }
    ScriptedUi ui;
    Session session;
};

std::size_t countOf(const std::string& text, const std::string& mark)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + 1))
        ++n;
    return n;
}

// Ours: the document's lines read once; each iteration finds the places and
// makes the marked text.
void BM_Marks(benchmark::State& state)
{
    MarkedSearch search;
    auto base = readBaseDescriptor(search.session.drives, drive, "MARC");
    auto page = documentPage(search.session, 1, 1);
    if (!base || !page)
        state.SkipWithError("the bench search does not show");
    std::size_t marks = 0;
    for (auto _ : state) {
        const auto found = markDocument(*base, page->document, searchMarks(search.session, *base, 1));
        const std::string text = joinLines(markedLines(page->document.lines, found, "\xab", "\xbb"), "\n");
        marks = found.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["marks"] = static_cast<double>(marks);
}

// The peer: the same text (in UTF-8, Xapian's encoding) highlighted for the
// same query by Xapian's snippet generator, asked for the whole text.
void BM_XapianSnippet(benchmark::State& state)
{
    MarkedSearch search;
    auto page = documentPage(search.session, 1, 1);
    if (!page)
        state.SkipWithError("the bench search does not show");
    const std::string text = cp1252ToUtf8(joinLines(page->document.lines, "\n"));
    Xapian::WritableDatabase db(std::string(), Xapian::DB_BACKEND_INMEMORY);
    Xapian::Document doc;
    doc.add_term("cora\xc3\xa7\xc3\xa3o");
    db.add_document(doc);
    Xapian::Enquire enquire(db);
    enquire.set_query(Xapian::Query("cora\xc3\xa7\xc3\xa3o"));
    const Xapian::MSet mset = enquire.get_mset(0, 1);
    std::size_t marks = 0;
    for (auto _ : state) {
        const std::string marked = mset.snippet(text, text.size() * 2, Xapian::Stem(),
                                                Xapian::MSet::SNIPPET_EXHAUSTIVE, "\xc2\xab",
                                                "\xc2\xbb", "");
        marks = countOf(marked, "\xc2\xab");
        benchmark::DoNotOptimize(marked.data());
    }
    state.counters["marks"] = static_cast<double>(marks);
    requireSameAnswer(marks == page->marks.size(), "Marks against XapianSnippet",
                      "the peer marks another number of places");
}

// The document window showing the document: reading it, its marks, the text
// control filled and the marks laid over it.
void BM_DocumentWindow(benchmark::State& state)
{
    MarkedSearch search;
    auto result = readResult(search.session, 1);
    DocumentWindow window(search.session, nullptr, 1);
    registerDocumentWindow(search.session.app, handleOf(&window), handleOf(window.textControl()),
                           *result);
    for (auto _ : state) {
        window.showPosition(1, 1);
        benchmark::DoNotOptimize(window.marks().data());
    }
    state.counters["marks"] = static_cast<double>(window.marks().size());
    state.counters["lines"] = window.textControl()->blockCount() - 1;
}

}  // namespace
}  // namespace tavu::bench

using namespace tavu::bench;

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    const auto ms = benchmark::kMillisecond;
    paired(benchmark::RegisterBenchmark("Marks", BM_Marks)->Unit(ms), 20);
    paired(benchmark::RegisterBenchmark("XapianSnippet", BM_XapianSnippet)->Unit(ms), 20);
    benchmark::RegisterBenchmark("DocumentWindow", BM_DocumentWindow)->Unit(ms)->MinTime(2);
    RatioReporter reporter({std::pair<std::string, std::string>{"Marks", "XapianSnippet"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
