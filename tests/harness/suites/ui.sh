# The window tests: the robot in ui_tests.exe drives OvrinCleanTool.exe on
# the X display, in a prefix of their own. The tool's language follows the
# locale its process starts with, so the German tests run on their own under
# LC_ALL=de_DE.UTF-8 and the rest under the machine's locale. The last two
# lines sum both runs for the harness.
source "$(dirname "$0")/../gtest-count.sh"
cd "$WINEPREFIX/drive_c" && mkdir -p ui-work && cd ui-work

passed=0
failed=0
run() {
  local log=$1
  shift
  "$@" --gtest_color=no >"$log" 2>&1
  cat "$log"
  local counts
  counts=$(ovrin_gtest_count "$log")
  passed=$((passed + ${counts% *}))
  failed=$((failed + ${counts#* }))
}

run english.log wine "$BIN/ui_tests.exe" --gtest_filter='-UiGerman.*'
run german.log env LC_ALL=de_DE.UTF-8 wine "$BIN/ui_tests.exe" --gtest_filter='UiGerman.*'

echo "[  PASSED  ] $passed tests (both runs)."
[ "$failed" -eq 0 ] || echo "[  FAILED  ] $failed tests (both runs)."
