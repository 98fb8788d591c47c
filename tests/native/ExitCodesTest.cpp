// The exit codes are the numbers deployment tools read for installers:
// pinned as numbers, since every other test compares with the constants.
#include <gtest/gtest.h>

#include "app/ExitCodes.h"

namespace {

TEST(ExitCodes, AreTheNumbersDeploymentToolsRead) {
    EXPECT_EQ(0, exitcode::kNoRun);
    EXPECT_EQ(2, exitcode::kScriptMissing);
    EXPECT_EQ(3010, exitcode::kRestartNeeded);
    EXPECT_EQ(1602, exitcode::kDeclined);
    EXPECT_EQ(1603, exitcode::kIncomplete);
}

}  // namespace
