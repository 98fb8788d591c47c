# The Wine tests of the loader and the actions, in a prefix of their own.
# The tests of trees, links, files, the restart and the registry run a
# second time on the path walk that Windows takes (under Wine the tool's
# own walk holds each folder open). Each run's output goes to the log as it
# comes; the last lines sum both runs for the harness.
source "$(dirname "$0")/../gtest-count.sh"
cd "$WINEPREFIX/drive_c" && mkdir -p work && cd work
# The locale is named, so that the language and code page the tests see
# are the ones they expect, on any machine.
export LC_ALL=C.UTF-8 OVRIN_EXPECT_LANGUAGE=en OVRIN_EXPECT_CODE_PAGE=1252

ovrin_gtest_run actions.log wine "$BIN/wine_tests.exe" --gtest_filter='-HostilePaths*:HostileLinks*'
ovrin_clear_scratch
ovrin_gtest_run path-walk.log wine "$BIN/wine_tests.exe" --walk=path --gtest_filter='FileActions*:HostileNames*:'\
'OutcomeReport*:RemovingAProduct*:Registry*:WininitFile*:ComponentActionsLinks*:ProtectedFolderIdentity*:'\
'DoubleByteCodePageRemoval*:CleanscriptPlan*:MessageBoxRetryPrompt*:SharedChainOnTheWorker*'

ovrin_gtest_sum
