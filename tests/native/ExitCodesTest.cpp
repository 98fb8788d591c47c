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
    {"kNoRun", exitcode::kNoRun, 0},
    {"kFinished", exitcode::kFinished, 0},
    {"kScriptMissing", exitcode::kScriptMissing, 2},
    {"kNoInstallFolder", exitcode::kNoInstallFolder, 3},
    {"kDeclined", exitcode::kDeclined, 1602},
    {"kIncomplete", exitcode::kIncomplete, 1603},
    {"kAlreadyRunning", exitcode::kAlreadyRunning, 1618},
    {"kLogNotOpened", exitcode::kLogNotOpened, 1622},
    {"kInvalidCommandLine", exitcode::kInvalidCommandLine, 1639},
    {"kRestartNeeded", exitcode::kRestartNeeded, 3010},
};

TEST(ExitCodes, AreTheNumbersDeploymentToolsRead) {
    for (const ExitCodeRow& row : kExitCodes) EXPECT_EQ(row.documented, row.constant) << row.name;
}

}  // namespace
