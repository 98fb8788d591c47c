# The message texts when Wine starts under a French locale (thread locale
# 0x040C): every text in English.
cd "$WINEPREFIX/drive_c" && mkdir -p work-fr && cd work-fr
LC_ALL=fr_FR.UTF-8 OVRIN_EXPECT_LANGUAGE=fr exec wine "$BIN/wine_tests.exe" --gtest_color=no \
  --gtest_filter='MessageTexts*'
