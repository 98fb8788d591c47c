# The window tests: the robot in ui_tests.exe drives OvrinCleanTool.exe on
# the X display, in a prefix of their own. The tool's language follows the
# locale its process starts with, so the German tests run on their own under
# LC_ALL=de_DE.UTF-8 (in the first shard, all of them) and the rest under
# the machine's locale. Each run's output goes to the log as it comes, so a
# run that is stopped leaves what it did; the last lines sum both runs for
# the harness.
# shards: 4
source "$(dirname "$0")/../gtest-count.sh"
cd "$WINEPREFIX/drive_c" && mkdir -p ui-work && cd ui-work

ovrin_gtest_run english.log wine "$BIN/ui_tests.exe" --gtest_filter='-UiGerman.*'
if [ "${GTEST_SHARD_INDEX:-0}" -eq 0 ]; then
  ovrin_gtest_run german.log env -u GTEST_TOTAL_SHARDS -u GTEST_SHARD_INDEX LC_ALL=de_DE.UTF-8 \
    wine "$BIN/ui_tests.exe" --gtest_filter='UiGerman.*'
fi

ovrin_gtest_sum
