# The folder guards on the 95 family, where folders have no identity to
# read and only their long, full names are compared, and the deletions
# whose calls differ there (RegDeleteKeyA takes a key's subkeys along),
# and the system's own set:
# Windows 98 as Wine plays it.
cd "$WINEPREFIX/drive_c" && mkdir -p work-98 && cd work-98
wine reg add 'HKCU\Software\Wine' /v Version /d win98 /f >/dev/null 2>&1
wineserver -w
exec wine "$BIN/wine_tests.exe" --gtest_color=no \
  --gtest_filter='FileActionsProtected*:HostilePaths*:HostileNames*:FileActionsLinks*:RegistryActionsDeleteTree*:FileActionsRename*:FileActionsDeleteFile*:HostileLinks*:SystemSet*'
