# The core's text scans when Wine starts under a Japanese locale (code page
# 932, double-byte characters): a trail byte is never taken for '@' or '\',
# nor upper-cased, by the placeholders, the parser and the path and key-path
# rules; and a product whose names hold such characters is removed from the
# disk and the registry, its look-alike siblings left (names made so need the
# host's ja_JP.UTF-8 locale, which make deps generates).
cd "$WINEPREFIX/drive_c" && mkdir -p work-ja && cd work-ja
LC_ALL=ja_JP.UTF-8 OVRIN_EXPECT_CODE_PAGE=932 exec wine "$BIN/wine_tests.exe" --gtest_color=no \
  --gtest_filter='DoubleByteCodePage*'
