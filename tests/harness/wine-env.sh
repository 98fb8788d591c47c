# Wine environment for the tests and the demo; source it, then call the
# functions. Every prefix is 32-bit, quiet and free of Mono/Gecko prompts.
export WINEARCH=win32
# Only Wine's errors are printed: a passing run has none, and for a test
# program that ends without its summary they are the last words the harness
# shows.
export WINEDEBUG=-all,err+all
export WINEDLLOVERRIDES="mscoree,mshtml="

# ovrin_make_prefix DIR: a freshly booted, sandboxed prefix at DIR.
ovrin_make_prefix() {
  local dir=$1
  rm -rf "$dir"
  mkdir -p "$(dirname "$dir")"
  WINEPREFIX="$dir" wineboot -i >/dev/null 2>&1
  WINEPREFIX="$dir" wineserver -w
  ovrin_sandbox_prefix "$dir"
}

# ovrin_sandbox_prefix DIR: nothing in the prefix leads out of it. Wine
# gives a new prefix drive Z: for the host's root and links the profile's
# Desktop, Documents and the like to the host's home; a fault of the tool
# under test would reach the host's files through them. Drive C: stays, the
# links become real folders (each holding a file, since Wine replaces an
# empty folder by its link again when it updates a prefix), and the prefix
# is never updated behind our back.
ovrin_sandbox_prefix() {
  local dir=$1 link target
  for link in "$dir"/dosdevices/*; do
    [ "$(basename "$link")" = "c:" ] || rm -f "$link"
  done
  while IFS= read -r -d '' link; do
    target=$(readlink -f "$link" || true)
    case "$target" in
      "$(realpath "$dir")"/*) ;;
      *) rm -f "$link"; mkdir -p "$link"; : >"$link/.sandbox" ;;
    esac
  done < <(find "$dir/drive_c" -type l -print0)
  echo disable >"$dir/.update-timestamp"
  ovrin_check_sandbox "$dir"
}

# ovrin_check_sandbox DIR: fails, naming it, when a link leads out of DIR.
# Wine makes the serial and parallel port names anew at every start; they
# name devices, not files, and stay.
ovrin_check_sandbox() {
  local dir real link target bad=0
  dir=$1
  real=$(realpath "$dir")
  while IFS= read -r -d '' link; do
    target=$(readlink -f "$link" || true)
    case "$target" in
      "$real"/*) ;;
      *) echo "sandbox: $link leads out of the prefix (to $target)" >&2; bad=1 ;;
    esac
  done < <(find "$dir/dosdevices" "$dir/drive_c" -type l ! -name 'com[0-9]*' ! -name 'lpt[0-9]*' -print0)
  return $bad
}

# ovrin_add_wine_fonts DIR: Wine's own fonts copied into the prefix's
# Fonts folder. Debian's Wine looks for them beside its data folder, where
# the fonts-wine package does not put them; without Marlett the caption
# buttons are drawn as the letter "r". Copies, not links, so that nothing
# in the prefix leads out of it.
OVRIN_WINE_FONTS=${OVRIN_WINE_FONTS:-/usr/share/wine/fonts}
ovrin_add_wine_fonts() {
  local fonts="$1/drive_c/windows/Fonts"
  [ -f "$OVRIN_WINE_FONTS/marlett.ttf" ] ||
    { echo "wine-env: $OVRIN_WINE_FONTS/marlett.ttf missing (package fonts-wine)" >&2; return 1; }
  mkdir -p "$fonts"
  cp "$OVRIN_WINE_FONTS"/*.ttf "$OVRIN_WINE_FONTS"/*.fon "$fonts/"
}

# ovrin_windows_standard_colours DIR: the prefix draws as Windows 95 and
# NT 4 do, with no visual style and the Windows Standard colour scheme: a
# #C0C0C0 face, a navy active caption and navy selections. A new prefix
# has Wine's Light style, whose face is #F5F5F5 and whose selections are
# light blue. For the pictures of the demo and the README; the tests keep
# Wine's own look.
ovrin_windows_standard_colours() {
  local dir=$1
  {
    printf 'REGEDIT4\n\n'
    printf '[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\ThemeManager]\n'
    printf '"ThemeActive"="0"\n"DllName"=-\n"GradientCaption"=dword:00000000\n\n'
    printf '[HKEY_CURRENT_USER\\Control Panel\\Colors]\n'
    printf '"%s"="%s"\n' \
      ActiveBorder "192 192 192" ActiveTitle "0 0 128" AppWorkSpace "128 128 128" \
      Background "0 128 128" ButtonAlternateFace "192 192 192" ButtonDkShadow "0 0 0" \
      ButtonFace "192 192 192" ButtonHilight "255 255 255" ButtonLight "192 192 192" \
      ButtonShadow "128 128 128" ButtonText "0 0 0" GradientActiveTitle "0 0 128" \
      GradientInactiveTitle "128 128 128" GrayText "128 128 128" Hilight "0 0 128" \
      HilightText "255 255 255" HotTrackingColor "0 0 128" InactiveBorder "192 192 192" \
      InactiveTitle "128 128 128" InactiveTitleText "192 192 192" InfoText "0 0 0" \
      InfoWindow "255 255 225" Menu "192 192 192" MenuBar "192 192 192" MenuHilight "0 0 128" \
      MenuText "0 0 0" Scrollbar "192 192 192" TitleText "255 255 255" Window "255 255 255" \
      WindowFrame "0 0 0" WindowText "0 0 0"
  } >"$dir/drive_c/windows-standard.reg"
  WINEPREFIX="$dir" wine regedit /S 'C:\windows-standard.reg' >/dev/null 2>&1
  WINEPREFIX="$dir" wineserver -w
  rm -f "$dir/drive_c/windows-standard.reg"
}

# ovrin_copy_prefix TEMPLATE DIR: a copy of a booted prefix, cheaper than a boot.
ovrin_copy_prefix() {
  rm -rf "$2"
  cp -a "$1" "$2"
}

# ovrin_copy_bin BIN PREFIX: copies the Win32 programs into the prefix's C:
# drive and prints the copy's folder. A sandboxed prefix has no drive for a
# folder outside it, so the programs under test, and the fixtures they start
# by their own folder's path, run from inside.
ovrin_copy_bin() {
  local copy=$2/drive_c/ovrin-bin
  rm -rf "$copy"
  cp -a "$1" "$copy"
  echo "$copy"
}

# ovrin_wine_version PREFIX VERSION: nt40, win95, win98, winxp, win10 ...
ovrin_wine_version() {
  WINEPREFIX="$1" wine reg add 'HKCU\Software\Wine' /v Version /d "$2" /f >/dev/null 2>&1
  WINEPREFIX="$1" wineserver -w
}

OVRIN_XVFB_PID=

# ovrin_start_xvfb: starts Xvfb on a free display when DISPLAY is unset.
# Xvfb picks the display itself and names it once it takes connections, so
# suites that start side by side never pick the same one.
ovrin_start_xvfb() {
  [ -n "${DISPLAY:-}" ] && return 0
  local named tries=0
  named=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$named" >/dev/null 2>&1 &
  OVRIN_XVFB_PID=$!
  while [ ! -s "$named" ] && [ $tries -lt 100 ] && kill -0 "$OVRIN_XVFB_PID" 2>/dev/null; do
    sleep 0.1
    tries=$((tries + 1))
  done
  local number
  number=$(tr -dc 0-9 <"$named")
  rm -f "$named"
  [ -n "$number" ] || { ovrin_stop_xvfb; return 1; }
  export DISPLAY=":$number"
}

# ovrin_stop_xvfb: stops the Xvfb that ovrin_start_xvfb started, by its pid.
ovrin_stop_xvfb() {
  if [ -n "$OVRIN_XVFB_PID" ]; then
    kill "$OVRIN_XVFB_PID" 2>/dev/null || true
    wait "$OVRIN_XVFB_PID" 2>/dev/null || true
    OVRIN_XVFB_PID=
    unset DISPLAY
  fi
}
