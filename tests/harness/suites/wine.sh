# The Wine tests of the loader and the actions, in a prefix of their own.
cd "$WINEPREFIX/drive_c" && mkdir -p work && cd work
# The locale is named, so that the language and code page the tests see
# are the ones they expect, on any machine.
export LC_ALL=C.UTF-8 OVRIN_EXPECT_LANGUAGE=en OVRIN_EXPECT_CODE_PAGE=1252
exec wine "$BIN/wine_tests.exe" --gtest_color=no --gtest_filter='-HostilePaths*:HostileLinks*'
