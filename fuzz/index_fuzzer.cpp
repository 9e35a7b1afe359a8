// The inverted index (.ISH, .ILO, .sho, .lon, .sap, .lap, .poc) as a
// paragraph search of tavu-cli reads it and as the dialog lists and limits
// words. The first part holds the search lines.
#include "fuzz_medium.h"

#include "cli/search_command.h"
#include "platform/scripted_ui.h"
#include "session/session.h"
#include "textsearch/base_index.h"

#include <sstream>

using namespace tavu;

namespace {

constexpr std::size_t lineLimit = 4;

// What the dialog does with the start of a line: the dictionary of its
// first letters, every entry of the prefix with its occurrences.
void browse(const BaseIndex& index, std::string_view line)
{
    const std::string_view word = line.substr(0, line.find(' '));
    index.listDictionaryWords(word.substr(0, 2));
    for (const BaseIndex::Entry& entry : index.prefixEntries(word)) {
        index.readOccurrences(entry.part, entry.offset);
        for (int paragraph = 1; paragraph <= 3; ++paragraph)
            index.documentsInParagraph(entry, paragraph);
    }
    index.lookupWord(word);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static fuzz::FuzzMedium medium(fuzz::mediumTarget("index_fuzzer"));
    const auto parts = medium.load(data, size);
    ScriptedUi ui;
    Session session(ui, medium.drives(), medium.workDir());

    std::vector<std::string> args{"--base", "D:FUZZ"};
    for (std::string& line : fuzz::partLines(parts[0], lineLimit))
        if (isSearchLine(line))
            args.push_back(std::move(line));
    if (args.size() == 2)
        args.push_back("AGUA");
    std::ostringstream out, err;
    runSearchCommand(SearchKind::Paragraph, args, session, out, err);

    const BaseIndex index(session.drives, fuzz::fuzzDrive, fuzz::fuzzBaseCode);
    for (std::size_t i = 2; i < args.size(); ++i)
        browse(index, args[i]);
    return 0;
}
