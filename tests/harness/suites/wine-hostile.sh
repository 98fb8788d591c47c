# Hostile paths, links and drive letters in a process and a prefix of their own: a refusal that ever
# failed would wipe only this prefix, and the probes of other machines'
# shares they make leave nothing behind for the window tests of the main
# Wine suite (seen here: message boxes no longer appeared after them).
cd "$WINEPREFIX/drive_c" && mkdir -p work-hostile && cd work-hostile
# A second volume, V: for a folder of C:, whose root a test names by its
# C: path. Made before the tests start: a running Wine process never lists
# a drive letter made later. It leads to a folder inside the prefix.
mkdir -p "$WINEPREFIX/drive_c/ovrin-second-volume"
ln -sfn ../drive_c/ovrin-second-volume "$WINEPREFIX/dosdevices/v:"
exec wine "$BIN/wine_tests.exe" --gtest_color=no --gtest_filter='HostilePaths*:HostileLinks*'
