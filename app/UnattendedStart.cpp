/*
 * Runs three checks in a fixed order and stops at the first that fails, logging why and returning
 * that check's exit code; 0 lets the caller go on to load the script.
 */
#include "app/UnattendedStart.h"

#include <string>

#include "actions/FileActions.h"
#include "app/ExitCodes.h"
#include "app/LogHead.h"
#include "app/NoInstallFolderLog.h"
#include "app/MachineScript.h"
#include "app/ProductDiscovery.h"
#include "app/RunLog.h"
#include "script/CleanupScript.h"

namespace ovrin {

int CheckUnattendedStart(const CommandLine& commandLine, const char* unchanged) {
    if (!WorkingFolderHasFile(kScriptFileName)) {
        LogLine(std::string("The script is missing from the working folder: ") + unchanged);
        return exitcode::kScriptMissing;
    }
    // Asked only once the file is known to be there, so a missing script and an unreadable one get
    // different codes.
    if (const DWORD error = ScriptReadError()) {
        LogScriptUnreadable(error);
        return exitcode::kScriptUnreadable;
    }
    const MissedInstallFolder missed = GivenFolderMissesCandidate(commandLine.installFolder);
    if (missed.Missed()) {
        LogLine(missed.LogText());
        LogCandidatesTried();
        return exitcode::kNoInstallFolder;
    }
    return 0;
}

}  // namespace ovrin
