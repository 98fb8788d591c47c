#!/bin/bash
# make-inventory.sh [WORK]: the system's own set, taken anew from fresh Wine
# prefixes. For each Windows version Wine offers, a fresh sandboxed prefix
# is booted with that version set and the project's own `cleanscript
# snapshot` records it (the Windows folder, Program Files, and the whole of
# HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER and the default user's hive); a
# second prefix of the first version tells the prefix's random parts,
# which stay out. The merged set is written to script/inventory/system-set.txt
# (sorted; each entry names the versions it is limited to) and each
# version's snapshot is kept in WORK. Needs build/win32/bin/cleanscript.exe.
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD=${BUILD:-build}
source tests/harness/wine-env.sh
work=${1:-$(mktemp -d)}
mkdir -p "$work"
versions=(win95 win98 nt40 win2k winxp win7 win10)
tool="$BUILD/win32/bin/cleanscript.exe"
[ -f "$tool" ] || { echo "make-inventory: $tool missing (make win32)" >&2; exit 1; }

# snapshot_of VERSION OUT: a fresh prefix of VERSION, its snapshot in OUT.
snapshot_of() {
  local version=$1 out=$2 prefix="$work/prefix"
  rm -rf "$prefix"
  mkdir -p "$prefix"
  WINEPREFIX="$prefix" wineboot -i >/dev/null 2>&1
  WINEPREFIX="$prefix" wineserver -w
  # The version is set before the prefix's setup runs again, so whatever
  # Wine's setup makes for that version is there.
  ovrin_wine_version "$prefix" "$version"
  WINEPREFIX="$prefix" wineboot -u >/dev/null 2>&1
  WINEPREFIX="$prefix" wineserver -w
  ovrin_sandbox_prefix "$prefix"
  cp "$tool" "$prefix/drive_c/cleanscript.exe"
  (cd "$prefix/drive_c" && WINEPREFIX="$prefix" wine 'C:\cleanscript.exe' snapshot 'C:\snapshot.txt' \
    --root HKEY_LOCAL_MACHINE --root HKEY_CURRENT_USER --root 'HKEY_USERS\.DEFAULT' >/dev/null 2>&1)
  WINEPREFIX="$prefix" wineserver -w
  cp "$prefix/drive_c/snapshot.txt" "$out"
  rm -rf "$prefix"
  echo "make-inventory: $version: $(grep -c "" "$out") lines" >&2
}

named=()
for version in "${versions[@]}"; do
  snapshot_of "$version" "$work/$version.txt"
  named+=("$version=$work/$version.txt")
done
snapshot_of "${versions[0]}" "$work/twin.txt"
mkdir -p script/inventory
python3 tools/inventory/inventory.py merge script/inventory/system-set.txt "${named[@]}" --twin "$work/twin.txt"
