#include "shell/start_stop.h"

#include "platform/cp1252.h"
#include "results/search_protocol.h"
#include "session/base_catalogue.h"
#include "session/session.h"


namespace tavu {

namespace {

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
        session.removeWorkFile(name);
}

void shutdownSession(Session& session)
{
    clearCurrentBase(session.app);
    session.app.currentTable.reset();
    session.app.resultWindows.clear();
    session.removeWorkFile(workfile::results);
    for (std::int32_t k = 1; k <= session.app.searchCount; ++k)
        session.removeWorkFile(tableResultFileName(k));
    session.removeWorkFile(workfile::history);
}

}  // namespace tavu
