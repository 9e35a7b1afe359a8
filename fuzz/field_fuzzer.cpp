// A base's .dsc and .fmt as a formatted-field search of tavu-cli reads them.
// The first part holds the search lines.
#include "fuzz_medium.h"

#include "cli/search_command.h"
#include "platform/scripted_ui.h"
#include "session/session.h"

#include <sstream>

using namespace tavu;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static fuzz::FuzzMedium medium(fuzz::mediumTarget("field_fuzzer"));
    const auto parts = medium.load(data, size);
    ScriptedUi ui;
    Session session(ui, medium.drives(), medium.workDir());

    std::vector<std::string> args{"--base", "D:FUZZ"};
    for (std::string& line : fuzz::partLines(parts[0], 4))
        if (isSearchLine(line))
            args.push_back(std::move(line));
    if (args.size() == 2)
        args.push_back("NUMERO > 0");
    std::ostringstream out, err;
    runSearchCommand(SearchKind::Field, args, session, out, err);

    // The found documents, on the line after the count: numbers of the base.
    std::istringstream printed(out.str());
    std::string line;
    while (std::getline(printed, line))
        if (line.starts_with("Documentos Recuperados:") && std::getline(printed, line)) {
            std::istringstream numbers(line);
            for (long long document = 0; numbers >> document;)
                fuzz::expect(document >= 1, "document numbers from 1");
        }
    return 0;
}
