# The message texts when Wine starts under a German locale (thread locale
# 0x0407): every text in German.
cd "$WINEPREFIX/drive_c" && mkdir -p work-de && cd work-de
LC_ALL=de_DE.UTF-8 OVRIN_EXPECT_LANGUAGE=de exec wine "$BIN/wine_tests.exe" --gtest_color=no \
  --gtest_filter='MessageTexts*'
