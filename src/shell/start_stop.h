#pragma once

#include "platform/work_dir_lock.h"

namespace tavu {

struct Session;

// Whether the run goes on in the session's work directory, whose lock the
// caller took with `lockState`: when another tavu holds it, says so and
// offers to quit (false when the user quits). A directory that cannot be
// locked is used as it is.
bool claimWorkDirectory(Session& session, WorkDirLock::State lockState);

// Removes the work files an earlier run left behind.
void clearWorkFilesAtStart(const Session& session);

// What closing the main window does before the program ends: releases the
// current base, table and result windows and deletes the run's results.
void shutdownSession(Session& session);

}  // namespace tavu
