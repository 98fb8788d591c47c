#!/bin/bash
# make-screenshots.sh BUILD: the README's screenshots, in English and German,
# made under a private Xvfb on fresh prefixes with the simulated
# installation. screenshot_driver.exe puts the tool into each state and
# waits while this script takes the picture (cropped to the windows).
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$(realpath -m "${1:-build}")
bin=$build/win32/bin
out=docs/screenshots
work_root=$build/screenshots
source tests/harness/wine-env.sh
for file in OvrinCleanTool.exe screenshot_driver.exe; do
  [ -f "$bin/$file" ] || { echo "make-screenshots: $bin/$file missing" >&2; exit 1; }
done

unset DISPLAY
trap 'for p in "$work_root"/prefix-*; do WINEPREFIX=$p wineserver -k 2>/dev/null || true; done; ovrin_stop_xvfb' EXIT
ovrin_start_xvfb
mkdir -p "$out" "$work_root"
template=$work_root/template
ovrin_make_prefix "$template"
ovrin_add_wine_fonts "$template"
ovrin_windows_standard_colours "$template"
# Without a window manager Wine draws the windows' frames and captions itself.
WINEPREFIX=$template wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
WINEPREFIX=$template wineserver -w

shoot() {  # shoot LANGUAGE LC_ALL
  local language=$1 locale=$2
  export WINEPREFIX=$work_root/prefix-$language
  ovrin_copy_prefix "$template" "$WINEPREFIX"
  bash examples/demo/install-simulated.sh "$WINEPREFIX" "$bin"
  # The programs and the working folder inside the prefix: it has no drive
  # for the host's files, and Wine would start the driver in C:\windows.
  local work=$WINEPREFIX/drive_c/screenshots
  rm -rf "$work"
  mkdir -p "$work"
  cp examples/OvrinCleanTool.cfg "$bin/OvrinCleanTool.exe" "$bin/screenshot_driver.exe" "$work/"
  coproc DRIVER { cd "$work" && LC_ALL=$locale exec wine screenshot_driver.exe \
                    'C:\Program Files\Ovrin\Velmora\Readme.txt' 2>&1; }
  # Bash closes the coprocess's descriptors when it ends: read from copies.
  local from to line name pid=$DRIVER_PID
  exec {from}<&"${DRIVER[0]}" {to}>&"${DRIVER[1]}"
  while IFS= read -r line <&$from; do
    line=${line%$'\r'}
    case $line in
      "SHOT "*)
        name=${line#SHOT }
        sleep 1  # let the windows paint
        import -window root "$work/$name.png"
        convert "$work/$name.png" -trim +repage -bordercolor black -border 8 "$out/$name-$language.png"
        echo "$out/$name-$language.png"
        echo ok >&$to ;;
      *) echo "$line" >&2 ;;
    esac
  done
  exec {from}<&- {to}>&-
  wait "$pid" || { echo "make-screenshots: the driver failed ($language)" >&2; exit 1; }
  wineserver -k 2>/dev/null || true
}

shoot en C.UTF-8
shoot de de_DE.UTF-8
