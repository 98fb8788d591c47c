# The Wine tests of the loader and the actions, in a prefix of their own.
# The folder-identity tests run in a process of their own: in one process
# after the rest, the process has ended without a word in their second test
# now and then (exit code 0, no summary), which no run of them alone shows.
# Each run's output goes to the log as it comes; the last lines sum both
# runs for the harness.
source "$(dirname "$0")/../gtest-count.sh"
cd "$WINEPREFIX/drive_c" && mkdir -p work && cd work

passed=0
failed=0
skipped=0
run() {
  local log=$1
  shift
  wine "$BIN/wine_tests.exe" --gtest_color=no "$@" 2>&1 | tee "$log"
  local counts
  counts=($(ovrin_gtest_count "$log"))
  passed=$((passed + counts[0]))
  failed=$((failed + counts[1]))
  skipped=$((skipped + counts[2]))
}

run actions.log --gtest_filter='-HostilePaths*:HostileLinks*:FolderIdentity.*'
run identity.log --gtest_filter='FolderIdentity.*'

echo "[  PASSED  ] $passed tests (both runs)."
[ "$failed" -eq 0 ] || echo "[  FAILED  ] $failed tests (both runs)."
echo "[  SKIPPED ] $skipped tests (both runs)."
