// A base's .dsc as the chooser shows it and as the viewer and the exports
// lay out a document with it.
#include "fuzz_medium.h"

#include "display/document_text.h"
#include "display/exports.h"
#include "platform/scripted_ui.h"
#include "results/search_protocol.h"
#include "session/base_catalogue.h"
#include "session/session.h"

using namespace tavu;

namespace {

void checkEntry(const BaseEntry& base)
{
    fuzz::expect(base.recordLength >= 1 && base.recordLength <= 32767,
                 "a record length of 1..32767");
    fuzz::expect(base.fieldCount >= 0 && base.fields.size() == std::size_t(base.fieldCount),
                 "one field per field line");
    fuzz::expect(base.paragraphNames.size() == std::size_t(base.paragraphCount),
                 "paragraphCount names");
    for (const FormattedField& field : base.fields)
        fuzz::expect(1 <= field.first && field.first <= field.last &&
                         field.last <= base.recordLength,
                     "fields inside the record");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static fuzz::FuzzMedium medium(fuzz::mediumTarget("descriptor_fuzzer"));
    medium.load(data, size);
    ScriptedUi ui;
    Session session(ui, medium.drives(), medium.workDir());

    showBaseContents(session.drives, 0, fuzz::fuzzDrive);
    auto base = readBaseDescriptor(session.drives, fuzz::fuzzDrive, fuzz::fuzzBaseCode);
    if (!base)
        return 0;
    checkEntry(*base);
    for (std::int32_t document = 1; document <= 3; ++document)
        assembleDocument(session.drives, fuzz::fuzzDrive, fuzz::fuzzBaseCode, document);

    session.app.currentBase = base;
    const std::int32_t number = beginSearch(session.app);
    const std::int32_t documents[] = {1, 2, 12};
    appendResult(session, number, 'T', base->directory(), "", "", documents);
    ui.chooseNext((medium.workDir() / "tabela.tab").string());
    exportTable(session, number, {});
    return 0;
}
