#include "app/RunEnding.h"

#include <windows.h>

#include "app/EndOfRun.h"
#include "app/ExitCodes.h"
#include "app/RunLog.h"
#include "framework/MessageBox.h"
#include "res/ResourceIds.h"

namespace ovrin {

void ShowRunEnding(RunEnding ending) {
    switch (ending) {
    case RunEnding::Declined:
        LogLine("The run was declined: nothing was changed.");
        exitcode::Set(exitcode::kDeclined);
        break;
    case RunEnding::Completed:
        break;  // the run's own end has said what remains and set the code
    case RunEnding::NotStarted:
        LogLine("The run could not be started: nothing was changed.");
        exitcode::Set(exitcode::kIncomplete);
        ShowMessageBox(IDS_RUN_NOT_STARTED, MB_OK);
        break;
    case RunEnding::WorkerLost:
        // Nothing tells what the lost worker had removed: the run is said
        // to be incomplete, with no items named.
        LogLine("The run's worker ended before the run did: the run is incomplete.");
        exitcode::Set(exitcode::kIncomplete);
        ShowMessageBox(IncompleteRunText(RunRemains()), MB_OK);
        break;
    }
}

bool EndsTheTool(RunEnding ending) {
    return ending == RunEnding::Completed || ending == RunEnding::WorkerLost;
}

}  // namespace ovrin
