# From an installation to a tested section, as an author goes it: snapshot
# the prefix, install one product of the simulated family, snapshot, draft
# the section, run the real tool on it (AUTOSTART, answered by the robot),
# snapshot once more. The third snapshot must equal the first apart from
# the noise places and what the draft marked: a draft from the first to the
# third holds no command, and nothing it notes that the first draft did not.
# Prints GoogleTest-style lines for the harness.
set -uo pipefail
here=$(cd "$(dirname "$0")/../../.." && pwd)
source "$here/tests/harness/wine-env.sh"
cleanscript='C:\ovrin-bin\cleanscript.exe'
passed=0
failed=0

# result NAME STATUS [DETAIL-FILE]: one test line pair.
result() {
  echo "[ RUN      ] Draft.$1"
  if [ "$2" -eq 0 ]; then
    echo "[       OK ] Draft.$1"
    passed=$((passed + 1))
  else
    [ -n "${3:-}" ] && [ -f "$3" ] && sed 's/^/    /' "$3"
    echo "[  FAILED  ] Draft.$1"
    failed=$((failed + 1))
  fi
}

# The "# kind: ..." notes of a draft, and its command lines.
notes() { grep -E '^# (changed|removed|stays|shared|unsure|installer): ' "$1" | sort -u; }
commands() { grep -vE '^(#|-|$)' "$1"; }

# case NAME PREFIX "BASE PARTS" PRODUCT EXIT [DRAFT OPTIONS...]: EXIT is
# the tool's exit code, 3010 where the section removes a driver's device.
run_case() {
  local name=$1 prefix=$2 base=$3 product=$4 exit=$5
  shift 5
  local work=$prefix/drive_c/draft
  local log=$work/log.txt
  mkdir -p "$work/run"
  export WINEPREFIX=$prefix
  eval "bash \"$here/examples/demo/install-simulated.sh\" \"$prefix\" \"$BIN\" $base" >"$log" 2>&1
  cd "$prefix/drive_c"
  wine "$cleanscript" snapshot 'C:\draft\first.txt' >>"$log" 2>&1
  bash "$here/examples/demo/install-simulated.sh" "$prefix" "$BIN" "$product" >>"$log" 2>&1
  wine "$cleanscript" snapshot 'C:\draft\second.txt' >>"$log" 2>&1
  wine "$cleanscript" draft 'C:\draft\first.txt' 'C:\draft\second.txt' --product "$product" "$@" 2>>"$log" |
    tr -d '\r' >"$work/section.cfg"
  { printf 'AUTOSTART\nFILEKILLFOLDERE "@A\\NOTHING"\n'; cat "$work/section.cfg"; } >"$work/run/OvrinCleanTool.cfg"
  cat "$work/section.cfg" >>"$log"

  wine "$cleanscript" check 'C:\draft\run\OvrinCleanTool.cfg' 2>&1 | tr -d '\r' >"$work/check.txt"
  commands "$work/section.cfg" >/dev/null && grep -q '; 0 errors, 0 warnings$' "$work/check.txt"
  result "$name.SectionPassesCheck" $? "$work/check.txt"

  (cd "$work/run" && wine 'C:\ovrin-bin\autostart_driver.exe') 2>&1 | tr -d '\r' >"$work/run.txt"
  grep -Fqx 'LAST CleanUp process complete successfull.\nPlease Restart!' "$work/run.txt" &&
    grep -qx "EXIT $exit" "$work/run.txt"
  result "$name.ToolRemovesAll" $? "$work/run.txt"

  cd "$prefix/drive_c"
  wine "$cleanscript" snapshot 'C:\draft\third.txt' >>"$log" 2>&1
  wine "$cleanscript" draft 'C:\draft\first.txt' 'C:\draft\third.txt' --product Left 2>>"$log" |
    tr -d '\r' >"$work/left.cfg"
  local status=0
  { commands "$work/left.cfg" && status=1; comm -13 <(notes "$work/section.cfg") <(notes "$work/left.cfg") |
      grep . && status=1; } >"$work/left-unmarked.txt"
  [ -s "$work/left.cfg" ] || status=1
  result "$name.ThirdSnapshotEqualsFirst" $status "$work/left-unmarked.txt"
  wineserver -w
}

template=$WINEPREFIX
wineserver -w
# A product with a COM server (the family's shared component comes with
# it), a driver library and a device's class subkeys, on a fresh machine.
ovrin_copy_prefix "$template" "$template-pakrit"
run_case Pakrit "$template-pakrit" machine Pakrit 3010
# A product that registers a COM server in the system folder (drafted into
# a shared section), adds itself to the family's list of installed products
# and a filter to a device class's list, and changes a setting, next to
# another product.
ovrin_copy_prefix "$template" "$template-tavik"
run_case Tavik "$template-tavik" "machine Pakrit" Tavik 0 --shared "SC_Media Codecs"

echo "[  PASSED  ] $passed tests."
[ "$failed" -eq 0 ] || echo "[  FAILED  ] $failed tests."
