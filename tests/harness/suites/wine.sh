# The Wine tests of the loader and the actions, in a prefix of their own.
cd "$WINEPREFIX/drive_c" && mkdir -p work && cd work
exec wine "$BIN/wine_tests.exe" --gtest_color=no --gtest_filter='-HostilePaths*:HostileLinks*'
