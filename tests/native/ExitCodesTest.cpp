// The exit codes are the numbers deployment tools read for installers:
// pinned as numbers, since every other test compares with the constants.
#include <gtest/gtest.h>

#include "app/ExitCodes.h"

namespace {

TEST(ExitCodes, AreTheNumbersDeploymentToolsRead) {
    EXPECT_EQ(0, ovrin::exitcode::kNoRun);
    EXPECT_EQ(2, ovrin::exitcode::kScriptMissing);
    EXPECT_EQ(3010, ovrin::exitcode::kRestartNeeded);
    EXPECT_EQ(1602, ovrin::exitcode::kDeclined);
    EXPECT_EQ(1603, ovrin::exitcode::kIncomplete);
    EXPECT_EQ(3, ovrin::exitcode::kNoInstallFolder);
    EXPECT_EQ(1618, ovrin::exitcode::kAlreadyRunning);
    EXPECT_EQ(1620, ovrin::exitcode::kScriptUnreadable);
    EXPECT_EQ(1622, ovrin::exitcode::kLogNotOpened);
    EXPECT_EQ(1639, ovrin::exitcode::kInvalidCommandLine);
}

}  // namespace
