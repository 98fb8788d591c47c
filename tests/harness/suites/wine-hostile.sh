# Hostile paths, links and drive letters in a process and a prefix of their own: a refusal that ever
# failed would wipe only this prefix, and the probes of other machines'
# shares they make leave nothing behind for the window tests of the main
# Wine suite (seen here: message boxes no longer appeared after them).
# Both walks: the tool's own under Wine (held folders), then the path walk
# that Windows takes.
source "$(dirname "$0")/../gtest-count.sh"
cd "$WINEPREFIX/drive_c" && mkdir -p work-hostile && cd work-hostile
# A second volume, V: for a folder of C:, whose root a test names by its
# C: path. Made before the tests start: a running Wine process never lists
# a drive letter made later. It leads to a folder inside the prefix.
mkdir -p "$WINEPREFIX/drive_c/ovrin-second-volume"
ln -sfn ../drive_c/ovrin-second-volume "$WINEPREFIX/dosdevices/v:"

ovrin_gtest_run held-walk.log wine "$BIN/wine_tests.exe" --gtest_filter='HostilePaths*:HostileLinks*'
ovrin_clear_scratch
ovrin_gtest_run path-walk.log wine "$BIN/wine_tests.exe" --walk=path --gtest_filter='HostilePaths*:HostileLinks*'

ovrin_gtest_sum
