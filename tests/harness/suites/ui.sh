# The window tests: the robot in ui_tests.exe drives OvrinCleanTool.exe on
# the X display, in a prefix of their own. The German texts are checked by
# tests that start the tool with LC_ALL=de_DE.UTF-8.
cd "$(dirname "$WINEPREFIX")" && mkdir -p ui-work && cd ui-work
exec wine "$BIN/ui_tests.exe" --gtest_color=no
