#include "app/QuietRun.h"

#include <windows.h>

#include <string>
#include <vector>

#include "actions/ErrorText.h"
#include "app/CarryOutRun.h"
#include "app/CommandLine.h"
#include "app/ExitCodes.h"
#include "app/MachineScript.h"
#include "app/NoInstallFolderLog.h"
#include "app/ProductChoice.h"
#include "app/ProductDiscovery.h"
#include "app/QuietSessionWindow.h"
#include "app/RunAccount.h"
#include "app/RunChoiceLog.h"
#include "app/RunLog.h"
#include "app/UnattendedStart.h"
#include "app/WorkerStart.h"

namespace ovrin {

namespace {

struct QuietWork {
    CleanupScript* script;
    RunAccount* account;  // read by the window when the session ends
    const CommandLine* commandLine;
    const ProductChoice* choice;
    std::vector<int> sections;  // with /product: the chosen products listed
    int code;
    bool finished;
};

DWORD WINAPI QuietWorker(LPVOID parameter) {
    QuietWork& work = *static_cast<QuietWork*>(parameter);
    if (work.choice->all) LogLine("Products chosen: all (quiet)");
    else LogChosen(*work.script, false, work.sections);
    work.code = CarryOutRun(*work.script, work.choice->all, work.sections, ProgressTarget(), *work.account,
                            work.commandLine->quiet);
    work.finished = true;
    return 0;
}

// The run goes on a worker, as a run with windows does: what may kill a
// thread (a driver library's removal entry) then cannot take the end of
// the run with it, and a lost worker is told. This thread holds the hidden
// window that answers for the run when the session is to end.
int RunOnWorker(CleanupScript& script, const CommandLine& commandLine, const ProductChoice& choice,
                std::vector<int> sections) {
    RunAccount account;
    QuietSessionWindow window(account);
    QuietWork work{&script, &account, &commandLine, &choice, std::move(sections), exitcode::kIncomplete, false};
    HANDLE worker = StartWorker(&QuietWorker, &work);
    if (worker == nullptr) {
        LogLine("The run's worker could not be started (" + ErrorText(GetLastError()) + "): nothing was changed.");
        return exitcode::kIncomplete;
    }
    window.WaitFor(worker);
    CloseHandle(worker);
    if (!work.finished) LogLine("The run's worker ended before the run did: the run is incomplete.");
    return work.code;
}

}  // namespace

int RunQuietly(const CommandLine& commandLine) {
    if (const int code = CheckUnattendedStart(commandLine, "nothing was changed.")) return code;
    CleanupScript script = LoadMachineScript();
    if (!CheckProductNames(script, commandLine.products)) return exitcode::kInvalidCommandLine;
    const ProductChoice choice = ChooseProducts(script, commandLine.products);
    StartupProbes probes;
    const std::string folder = RunProgramStartupProbes(script, probes, commandLine.installFolder);
    if (folder.empty()) {
        // Removing the registry entries alone would leave the files with
        // nothing that points to them: no later run could find them.
        if (ChosenRegistryTrace(probes, choice)) {
            LogLine("A product left registry traces, but its install folder is not known: nothing was changed. "
                    "Give it with /installfolder.");
            LogRegistryTraces(script, probes);
            LogCandidatesTried();
            return exitcode::kNoInstallFolder;
        }
        LogLine(choice.all ? "No trace of any product: nothing to remove."
                           : "No trace of the products named: nothing to remove.");
        return exitcode::kFinished;
    }
    std::vector<int> sections = ListedChosen(script, probes, choice);
    if (!choice.all && sections.empty()) {
        LogLine("No trace of the products named: nothing to remove.");
        return exitcode::kFinished;
    }
    return RunOnWorker(script, commandLine, choice, std::move(sections));
}

}  // namespace ovrin
