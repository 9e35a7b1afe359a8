// A base's .ipg and .pgf as the document window and the text exports read
// them.
#include "fuzz_medium.h"

#include "display/document_text.h"
#include "display/exports.h"
#include "platform/scripted_ui.h"
#include "results/search_protocol.h"
#include "session/base_catalogue.h"
#include "session/session.h"

#include <numeric>
#include <string_view>

using namespace tavu;

namespace {

constexpr std::int32_t documents = 13;  // the sample's twelve and one past them

void checkLines(std::string_view text)
{
    while (!text.empty()) {
        const std::size_t end = text.find("\r\n");
        fuzz::expect(end != text.npos, "lines end in CR LF");
        fuzz::expect(end <= viewerLineLimit, "viewer lines of at most 78 characters");
        text.remove_prefix(end + 2);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static fuzz::FuzzMedium medium(fuzz::mediumTarget("document_text_fuzzer"));
    medium.load(data, size);
    ScriptedUi ui;
    Session session(ui, medium.drives(), medium.workDir());

    for (std::int32_t document = 0; document <= documents; ++document)
        checkLines(assembleDocument(session.drives, fuzz::fuzzDrive, fuzz::fuzzBaseCode, document));

    session.app.currentBase = readBaseDescriptor(session.drives, fuzz::fuzzDrive, fuzz::fuzzBaseCode);
    if (!session.app.currentBase)
        return 0;
    std::vector<std::int32_t> found(documents);
    std::iota(found.begin(), found.end(), 1);
    const std::int32_t number = beginSearch(session.app);
    appendResult(session, number, 'T', session.app.currentBase->directory(), "", "", found);
    ui.chooseNext((medium.workDir() / "texto.txt").string());
    exportText(session, number, {});
    ui.chooseNext((medium.workDir() / "tabela.tab").string());
    exportTable(session, number, {});
    return 0;
}
