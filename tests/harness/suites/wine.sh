# The Wine tests of the loader and the actions, in a prefix of their own.
# The folder-identity tests run in a process of their own: in one process
# after the rest, the process has ended without a word in their second test
# now and then (exit code 0, no summary), which no run of them alone shows.
# Each run's output goes to the log as it comes; the last lines sum both
# runs for the harness.
source "$(dirname "$0")/../gtest-count.sh"
cd "$WINEPREFIX/drive_c" && mkdir -p work && cd work

# The locale is named, so that the language and code page the tests see
# are the ones they expect, on any machine.
export LC_ALL=C.UTF-8 OVRIN_EXPECT_LANGUAGE=en OVRIN_EXPECT_CODE_PAGE=1252
ovrin_gtest_run actions.log wine "$BIN/wine_tests.exe" --gtest_filter='-HostilePaths*:HostileLinks*:FolderIdentity.*'
ovrin_gtest_run identity.log wine "$BIN/wine_tests.exe" --gtest_filter='FolderIdentity.*'

ovrin_gtest_sum
