# Wine environment for the tests and the demo; source it, then call the
# functions. Every prefix is 32-bit, quiet and free of Mono/Gecko prompts.
export WINEARCH=win32
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="

# ovrin_make_prefix DIR: a freshly booted prefix at DIR.
ovrin_make_prefix() {
  local dir=$1
  rm -rf "$dir"
  mkdir -p "$(dirname "$dir")"
  WINEPREFIX="$dir" wineboot -i >/dev/null 2>&1
  WINEPREFIX="$dir" wineserver -w
}

# ovrin_copy_prefix TEMPLATE DIR: a copy of a booted prefix, cheaper than a boot.
ovrin_copy_prefix() {
  rm -rf "$2"
  cp -a "$1" "$2"
}

# ovrin_wine_version PREFIX VERSION: nt40, win95, win98, winxp, win10 ...
ovrin_wine_version() {
  WINEPREFIX="$1" wine reg add 'HKCU\Software\Wine' /v Version /d "$2" /f >/dev/null 2>&1
  WINEPREFIX="$1" wineserver -w
}

OVRIN_XVFB_PID=

# ovrin_start_xvfb: starts Xvfb on a free display when DISPLAY is unset.
ovrin_start_xvfb() {
  [ -n "${DISPLAY:-}" ] && return 0
  local n=90
  while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  OVRIN_XVFB_PID=$!
  local tries=0
  while [ ! -e "/tmp/.X11-unix/X$n" ] && [ $tries -lt 100 ]; do sleep 0.1; tries=$((tries + 1)); done
  export DISPLAY=":$n"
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
