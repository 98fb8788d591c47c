#!/bin/bash
# run-demo.sh BUILD [BUILD-COMMAND...]: a fresh Wine prefix under BUILD/demo
# with a simulated Tavik-family installation, the example script next to
# the tool in a working folder, and the tool started there. With a DISPLAY
# the tool shows on screen and the script waits until it ends; without one
# it runs under Xvfb, the main window is saved as a screenshot, and the tool
# is closed. BUILD-COMMAND, when given, builds the programs while the
# prefix boots (the two take about as long).
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$(realpath -m "${1:-build}")
shift || true
bin=$build/win32/bin
demo=$build/demo
source tests/harness/wine-env.sh
export WINEPREFIX=$demo/prefix

# The display first: the Wine session that installs the simulated products
# goes on to run the tool, and a session started without a display never
# gets one.
headless=
if [ -z "${DISPLAY:-}" ]; then
  headless=1
  trap 'wineserver -k 2>/dev/null || true; ovrin_stop_xvfb' EXIT
  ovrin_start_xvfb
fi

echo "Demo prefix: $WINEPREFIX (a fresh one each time)"
ovrin_make_prefix "$WINEPREFIX" &
boot=$!
built=0
[ $# -eq 0 ] || "$@" || built=$?
wait "$boot" || { echo "run-demo: the prefix $WINEPREFIX did not boot" >&2; exit 1; }
[ "$built" -eq 0 ] || exit "$built"
[ -f "$bin/OvrinCleanTool.exe" ] || { echo "run-demo: $bin/OvrinCleanTool.exe missing" >&2; exit 1; }
ovrin_add_wine_fonts "$WINEPREFIX"
ovrin_windows_standard_colours "$WINEPREFIX"
bash examples/demo/install-simulated.sh "$WINEPREFIX" "$bin"

# The working folder lies on the prefix's C: drive, C:\demo: the prefix has
# no drive for the rest of this machine, and a folder outside every drive
# is no working folder for a Windows program (the tool would not find its
# script there).
work=$WINEPREFIX/drive_c/demo
rm -rf "$demo/work"
rm -rf "$work"
mkdir -p "$work"
cp "$bin/OvrinCleanTool.exe" examples/OvrinCleanTool.cfg "$work/"

# show_leftovers: what the cleaning run has left of the installation.
show_leftovers() {
  echo "Left of the installation (folders and keys):"
  (cd "$WINEPREFIX/drive_c/Program Files" && find Ovrin -maxdepth 1 2>/dev/null |
     sed 's|/|\\|g; s|^|  C:\\Program Files\\|') || true
  wine reg query 'HKLM\SOFTWARE\Ovrin' /s 2>/dev/null | tr -d '\r' | grep '^HKEY' | sed 's/^/  /' || true
}

if [ -n "$headless" ]; then
  # Without a window manager Wine draws the windows' frames itself.
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
fi

# The Pakrit tray program runs, as after a log-on; "Clean" closes it.
tray_log=$WINEPREFIX/drive_c/pakrit-tray.log
rm -f "$tray_log"
(cd "$work" && wine 'C:\Program Files\Ovrin\Pakrit\PakritTray.exe' Pakrit 'C:\pakrit-tray.log' >/dev/null 2>&1 &)

if [ -z "$headless" ]; then
  echo "Starting the tool in C:\\demo ($work); tick products or \"Clean All\" and press \"Clean\"."
  (cd "$work" && wine OvrinCleanTool.exe) || true
  show_leftovers
  [ -f "$tray_log" ] && { echo "The Pakrit tray program recorded:"; sed 's/^/  /' "$tray_log"; }
  wineserver -k 2>/dev/null || true
  exit 0
fi

(cd "$work" && wine OvrinCleanTool.exe >/dev/null 2>&1 &)
tries=0
# Not grep -q: it would stop reading at the first match, and xwininfo, cut
# off, would fail the pipeline (pipefail) however often the window shows.
until xwininfo -root -tree 2>/dev/null | grep '"Ovrin Cleanup Tool"' >/dev/null; do
  tries=$((tries + 1))
  [ $tries -gt 300 ] && { echo "run-demo: the main window did not appear" >&2; exit 1; }
  sleep 0.1
done
sleep 1  # let the product list paint
shot=$demo/demo-main-window.png
import -window root "$shot"
convert "$shot" -trim +repage -bordercolor black -border 8 "$shot"
# The tool's messages carry its file name as their caption: one on screen
# now means the start failed (no script, no install folder), whatever the
# main window behind it shows.
if xwininfo -root -tree 2>/dev/null | grep '"OvrinCleanTool"' >/dev/null; then
  echo "run-demo: the tool showed a message instead of its product list (see $shot)" >&2
  exit 1
fi
echo "Screenshot of the main window: $shot"
