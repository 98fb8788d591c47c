# The folder guards on the 95 family, where folders have no identity to
# read and only their long, full names are compared, and the deletions
# whose calls differ there (RegDeleteKeyA takes a key's subkeys along),
# and the system's own set, and the profiles whose hives /allusers reaches:
# Windows 98 as Wine plays it. The walks' tests
# run on both walks: Wine's, which holds folders open whichever system it
# plays, and the path walk, which is the one Windows 95 and 98 take (no
# folder opens there at all). The last lines sum both runs for the harness.
source "$(dirname "$0")/../gtest-count.sh"
cd "$WINEPREFIX/drive_c" && mkdir -p work-98 && cd work-98
wine reg add 'HKCU\Software\Wine' /v Version /d win98 /f >/dev/null 2>&1
wineserver -w
walks='FileActionsProtected*:HostilePaths*:HostileNames*:FileActionsLinks*:RegistryActionsDeleteTree*:'\
'FileActionsRename*:FileActionsDeleteFile*:HostileLinks*'

ovrin_gtest_run held-walk.log wine "$BIN/wine_tests.exe" --gtest_filter="$walks:SystemSet*:UserHivesTest.The95Family*"
ovrin_clear_scratch
ovrin_gtest_run path-walk.log wine "$BIN/wine_tests.exe" --walk=path --gtest_filter="$walks"

ovrin_gtest_sum
