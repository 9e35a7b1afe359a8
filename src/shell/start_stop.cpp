#include "shell/start_stop.h"

#include "platform/cp1252.h"
#include "results/search_protocol.h"
#include "session/base_catalogue.h"
#include "session/session.h"

#include <filesystem>

namespace tavu {

namespace {

void removeWorkFile(const Session& session, const std::string& name)
{
    std::error_code ignored;  // a missing work file is no error
    std::filesystem::remove(session.workFile(name), ignored);
}

}  // namespace

bool claimWorkDirectory(Session& session, WorkDirLock::State lockState)
{
    if (lockState != WorkDirLock::State::Busy)
        return true;
    const std::string text = "Outro Tavu ja esta aberto no diretorio de trabalho\n" +
                             utf8ToCp1252(session.workDir.string()) +
                             "\nOs dois apagariam as pesquisas um do outro.\n\nDeseja sair?";
    return session.ui.message(session.app.mainWindow, text, "Tavu", Icon::Question,
                              Buttons::YesNo) == Answer::No;
}

void clearWorkFilesAtStart(const Session& session)
{
    for (const char* name : {workfile::results, workfile::partials, workfile::commandLine,
                             workfile::history, workfile::gridWork})
        removeWorkFile(session, name);
}

void shutdownSession(Session& session)
{
    clearCurrentBase(session.app);
    session.app.currentTable.reset();
    session.app.resultWindows.clear();
    removeWorkFile(session, workfile::results);
    for (std::int32_t k = 1; k <= session.app.searchCount; ++k)
        removeWorkFile(session, tableResultFileName(k));
    removeWorkFile(session, workfile::history);
}

}  // namespace tavu
