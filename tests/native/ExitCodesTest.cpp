// The exit codes are the numbers deployment tools read for installers:
// pinned as numbers, every one the README's table documents, since every
// other test compares with the constants.
#include <gtest/gtest.h>

#include "app/ExitCodes.h"

namespace {

struct ExitCodeRow {
    const char* name;
    int constant;
    int documented;
};

const ExitCodeRow kExitCodes[] = {
    {"kNoRun", ovrin::exitcode::kNoRun, 0},
    {"kFinished", ovrin::exitcode::kFinished, 0},
    {"kTraceFound", ovrin::exitcode::kTraceFound, 1},
    {"kScriptMissing", ovrin::exitcode::kScriptMissing, 2},
    {"kNoInstallFolder", ovrin::exitcode::kNoInstallFolder, 3},
    {"kDeclined", ovrin::exitcode::kDeclined, 1602},
    {"kIncomplete", ovrin::exitcode::kIncomplete, 1603},
    {"kAlreadyRunning", ovrin::exitcode::kAlreadyRunning, 1618},
    {"kScriptUnreadable", ovrin::exitcode::kScriptUnreadable, 1620},
    {"kLogNotOpened", ovrin::exitcode::kLogNotOpened, 1622},
    {"kInvalidCommandLine", ovrin::exitcode::kInvalidCommandLine, 1639},
    {"kRestartNeeded", ovrin::exitcode::kRestartNeeded, 3010},
};

TEST(ExitCodes, AreTheNumbersDeploymentToolsRead) {
    for (const ExitCodeRow& row : kExitCodes) EXPECT_EQ(row.documented, row.constant) << row.name;
}

}  // namespace
