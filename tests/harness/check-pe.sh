#!/bin/bash
# check-pe.sh BIN: the shipped programs must load on Windows 95 and NT 4:
# version 4.0 in the PE headers, imports from system DLLs only, and no
# import that those systems lack. Prints "ok ..." or "not ok ..." per check.
set -uo pipefail
bin=$1
objdump=i686-w64-mingw32-objdump
here=$(dirname "$0")

# DLLs that Windows 95 and NT 4 ship (msvcrt.dll with IE 4 / NT 4).
allowed_dlls="kernel32.dll user32.dll gdi32.dll advapi32.dll shell32.dll ole32.dll comctl32.dll version.dll msvcrt.dll"

check() {  # check DESCRIPTION COMMAND...
  local description=$1
  shift
  if "$@"; then echo "ok $description"; else echo "not ok $description"; fi
}

header_is() {  # header_is DUMP FIELD VALUE
  grep -Eq "^$2[[:space:]]+$3\$" "$1"
}

imports_allowed() {  # imports_allowed DUMP
  local dll ok=0
  for dll in $(sed -n 's/^[[:space:]]*DLL Name: //p' "$1" | tr 'A-Z' 'a-z'); do
    if ! grep -qw "$dll" <<<"$allowed_dlls"; then echo "  imports $dll"; ok=1; fi
  done
  return $ok
}

no_newer_functions() {  # no_newer_functions DUMP
  local name ok=0
  while read -r name; do
    [ -z "$name" ] && continue
    if grep -Eq "^[[:space:]]+[0-9a-f]+[[:space:]]+[0-9]+[[:space:]]+$name\$" "$1"; then
      echo "  imports $name, which Windows 95 or NT 4 lacks"; ok=1
    fi
  done < <(grep -v '^#' "$here/newer-imports.txt")
  return $ok
}

for program in OvrinCleanTool.exe cleanscript.exe; do
  exe=$bin/$program
  if [ ! -f "$exe" ]; then
    [ "$program" = OvrinCleanTool.exe ] && echo "not ok $program exists"
    continue
  fi
  dump=$(mktemp)
  $objdump -p "$exe" >"$dump"
  check "$program OS version 4.0" header_is "$dump" MajorOSystemVersion 4
  check "$program OS minor version 0" header_is "$dump" MinorOSystemVersion 0
  check "$program subsystem version 4.0" header_is "$dump" MajorSubsystemVersion 4
  check "$program subsystem minor version 0" header_is "$dump" MinorSubsystemVersion 0
  check "$program imports system DLLs only" imports_allowed "$dump"
  check "$program imports nothing newer than Windows 95 and NT 4" no_newer_functions "$dump"
  rm -f "$dump"
done
