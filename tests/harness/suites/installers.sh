# From real installers to a tested section, as an author goes it: two
# made-up products of the family, Kestrin packaged with NSIS and Morvane as
# a Windows Installer package (tests/harness/installers, built here with
# makensis and wixl), each installed on a machine with no product of the
# family and on one with Pakrit of the simulated family. Each case takes a
# snapshot, installs (/S; msiexec /i /qn), takes a snapshot, drafts with
# --shared, checks the section behind a first section with AUTOSTART, runs
# the real tool (/quiet /log, and /installfolder where no candidate names
# the install folder), and takes a third snapshot: a draft from the first
# to it holds no command and no note the section did not hold, and Pakrit
# is whole. Then each section drafted on the bare machine is shipped as it
# is to a machine with Pakrit and the product: it removes the product and
# leaves Pakrit. The cases run side by side, each in its own prefix.
# Prints GoogleTest-style lines for the harness.
set -uo pipefail
here=$(cd "$(dirname "$0")/../../.." && pwd)
source "$here/tests/harness/wine-env.sh"
cleanscript='C:\ovrin-bin\cleanscript.exe'
tool='C:\ovrin-bin\OvrinCleanTool.exe'
morvane_code='{6D0B7A11-4C2E-4F7B-9A3D-2B8E5F1C7A90}'
family_folder='C:\Program Files\Ovrin'
template=$WINEPREFIX
results=$template-installers
rm -rf "$results"
mkdir -p "$results"

# Wine ends a program with its exit code cut to 8 bits.
wine_code() { echo $(($1 & 255)); }

# done_with CASE PREFIX: the case's prefix goes once every test of it
# passed (some 600 MB each); a failed case keeps it to be looked into.
done_with() {
  wineserver -w
  grep -q '^\[  FAILED  \]' "$results/$1.txt" || rm -rf "$2"
}

# result CASE NAME STATUS [DETAIL-FILE]: one test line pair, kept in the
# case's result file until every case has ended.
result() {
  {
    echo "[ RUN      ] Installers.$1$2"
    if [ "$3" -eq 0 ]; then
      echo "[       OK ] Installers.$1$2"
    else
      [ -n "${4:-}" ] && [ -f "$4" ] && sed 's/^/    /' "$4"
      echo "[  FAILED  ] Installers.$1$2"
    fi
  } >>"$results/$1.txt"
}

# The notes of a draft, the cached package's name, drawn anew on each
# machine, as "*".
notes() {
  grep -E '^# (changed|removed|stays|shared|unsure|installer): ' "$1" |
    sed -E 's/(Installer\\)[0-9A-Fa-f]+\.msi/\1*.msi/' | sort -u
}
commands() { grep -vE '^(#|-|$)' "$1"; }

# The installers, built once from the sources with the test fixture
# hold_file.exe as each product's program.
build_installers() {
  local payload=$results/payload
  mkdir -p "$payload"
  cp "$here/tests/harness/installers/payload/"* "$payload/"
  cp "$BIN/hold_file.exe" "$payload/Kestrin.exe"
  cp "$BIN/hold_file.exe" "$payload/Morvane.exe"
  makensis -V2 -DPAYLOAD="$payload" -DOUT="$results/kestrin-setup.exe" \
    "$here/tests/harness/installers/kestrin.nsi" >"$results/build.log" 2>&1 &&
    (cd "$payload" && wixl -o "$results/morvane.msi" "$here/tests/harness/installers/morvane.wxs") \
      >>"$results/build.log" 2>&1
}

# install PRODUCT: its installer, as a user runs it.
install() {
  if [ "$1" = Kestrin ]; then
    wine 'C:\draft\kestrin-setup.exe' /S
  else
    wine msiexec /i 'C:\draft\morvane.msi' /qn
  fi
}

# machine PREFIX BASE: a copy of the template, with Pakrit of the family
# when BASE is "family", and the installers and a work folder in it.
machine() {
  ovrin_copy_prefix "$template" "$1"
  mkdir -p "$1/drive_c/draft/run"
  cp "$results/kestrin-setup.exe" "$results/morvane.msi" "$1/drive_c/draft/"
  [ "$2" = family ] && bash "$here/examples/demo/install-simulated.sh" "$1" "$BIN" machine Pakrit
  return 0
}

# run_tool WORK SECTION FOLDER: the script a first section with AUTOSTART
# and the section as drafted; the tool run quietly with a log, given the
# install folder when FOLDER is set. Leaves check.txt and the exit code.
run_tool() {
  local work=$1 section=$2 folder=$3
  { printf 'AUTOSTART\nFILEKILLFOLDERE "@A\\NOTHING"\n'; cat "$section"; } >"$work/run/OvrinCleanTool.cfg"
  wine "$cleanscript" check 'C:\draft\run\OvrinCleanTool.cfg' 2>&1 | tr -d '\r' >"$work/check.txt"
  (cd "$work/run" && if [ -n "$folder" ]; then
     wine "$tool" /quiet /log 'C:\draft\run.log' /installfolder "$folder"
   else
     wine "$tool" /quiet /log 'C:\draft\run.log'
   fi)
  echo $? >"$work/tool-exit.txt"
}

# after_run CASE WORK SECTION PRODUCT: the third snapshot against the
# first, Pakrit whole, and for Morvane Windows Installer's answer.
after_run() {
  local name=$1 work=$2 section=$3 product=$4 status=0
  tr -d '\r' <"$work/run.log" >"$work/run.txt" 2>/dev/null
  [ "$(cat "$work/tool-exit.txt")" -eq 0 ]
  result "$name" .ToolEndsWithNothingLeft $? "$work/run.txt"
  wine "$cleanscript" snapshot 'C:\draft\third.txt' >>"$work/log.txt" 2>&1
  wine "$cleanscript" draft 'C:\draft\first.txt' 'C:\draft\third.txt' --product Left 2>>"$work/log.txt" |
    tr -d '\r' >"$work/left.cfg"
  { commands "$work/left.cfg" && status=1; comm -13 <(notes "$section") <(notes "$work/left.cfg") |
      grep . && status=1; } >"$work/left-unmarked.txt"
  [ -s "$work/left.cfg" ] || status=1
  result "$name" .ThirdSnapshotEqualsFirst $status "$work/left-unmarked.txt"
  if [ "$product" = Morvane ]; then
    wine msiexec /x "$morvane_code" /qn
    [ $? -eq "$(wine_code 1605)" ]
    result "$name" .WindowsInstallerKnowsTheProductNoMore $?
  fi
}

# draft_case PRODUCT BASE: snapshot, install, snapshot, draft, check, the
# tool, the third snapshot.
draft_case() {
  local product=$1 base=$2 name="$1.$2"
  local prefix=$template-$product-$base
  local work=$prefix/drive_c/draft folder=
  machine "$prefix" "$base" >/dev/null 2>&1
  export WINEPREFIX=$prefix
  cd "$prefix/drive_c"
  {
    wine "$cleanscript" snapshot 'C:\draft\first.txt'
    install "$product"
    wine "$cleanscript" snapshot 'C:\draft\second.txt'
  } >"$work/log.txt" 2>&1
  # A bare machine has no candidate that names the install folder: the
  # author names it for the draft and the tool alike.
  [ "$base" = bare ] && folder=$family_folder
  wine "$cleanscript" draft 'C:\draft\first.txt' 'C:\draft\second.txt' --product "$product" \
    --shared "SC_Ovrin Family" ${folder:+--install-folder "$folder"} 2>>"$work/log.txt" |
    tr -d '\r' >"$work/section.cfg"
  cp "$work/section.cfg" "$results/$name.cfg"
  run_tool "$work" "$work/section.cfg" "$folder"
  commands "$work/section.cfg" >/dev/null && grep -q '; 0 errors, ' "$work/check.txt"
  result "$name" .SectionPassesCheck $? "$work/check.txt"
  local shape=0
  if [ "$base" = bare ]; then
    # The family's folders and keys only once they are empty, in the shared section.
    for line in "FILEKILLFOLDER \"@A\\$product\"" 'SC "SC_Ovrin Family"' 'FILEKILLFOLDERE "@A"' \
                'REGKILLKEYE HKEY_LOCAL_MACHINE "SOFTWARE\Ovrin"' 'REGKILLKEYE HKEY_CURRENT_USER "Software\Ovrin"'; do
      grep -Fqx "$line" "$work/section.cfg" || { echo "missing: $line"; shape=1; }
    done
    grep -E '^(FILEKILLFOLDER "@A"|FILEKILLFOLDER "@C\\Ovrin"|REGKILLKEY [A-Z_]+ "(SOFTWARE|Software)\\Ovrin")$' \
      "$work/section.cfg" && shape=1
  else
    # Exact: nothing of the family's, nothing shared.
    grep -E 'KILLFOLDERE|KILLKEYE |^SC |Pakrit' "$work/section.cfg" | grep -v 'Components\\' && shape=1
    grep -Fqx "FILEKILLFOLDER \"@A\\$product\"" "$work/section.cfg" || shape=1
  fi
  if [ "$product" = Morvane ]; then
    grep -Fq "# installer: $morvane_code (Morvane) is a product of Windows Installer: msiexec /x $morvane_code" \
      "$work/section.cfg" || { echo "no note of the product code"; shape=1; }
    grep -E '^REGKILLKEY [A-Z_]+ "[^"]*Installer(\\(Products|Features|UpgradeCodes|UserData(\\[^\\"]*)?(\\(Products|Components))?))?"$' \
      "$work/section.cfg" && shape=1
  fi
  result "$name" .DraftTakesOnlyTheProductsOwn $shape "$work/section.cfg"
  after_run "$name" "$work" "$work/section.cfg" "$product" >>"$work/log.txt" 2>&1
  [ "$base" = family ] && { [ -d "$prefix/drive_c/Program Files/Ovrin/Pakrit" ]; result "$name" .PakritStays $?; }
  done_with "$name" "$prefix"
}

# shipped_case PRODUCT: the section drafted on the bare machine, unedited,
# on a machine with Pakrit and the product.
shipped_case() {
  local product=$1 name="$1.shipped"
  local prefix=$template-$product-shipped
  local work=$prefix/drive_c/draft
  machine "$prefix" family >/dev/null 2>&1
  export WINEPREFIX=$prefix
  cd "$prefix/drive_c"
  {
    wine "$cleanscript" snapshot 'C:\draft\first.txt'
    install "$product"
  } >"$work/log.txt" 2>&1
  cp "$results/$product.bare.cfg" "$work/section.cfg"
  run_tool "$work" "$work/section.cfg" ""
  grep -q '; 0 errors, ' "$work/check.txt"
  result "$name" .SectionPassesCheck $? "$work/check.txt"
  after_run "$name" "$work" "$work/section.cfg" "$product" >>"$work/log.txt" 2>&1
  [ -d "$prefix/drive_c/Program Files/Ovrin/Pakrit" ] && [ -d "$prefix/drive_c/Program Files/Ovrin/Shared" ]
  result "$name" .PakritStays $?
  done_with "$name" "$prefix"
}

wineserver -w
build_installers
result Build "" $? "$results/build.log"
cases=()
for product in Kestrin Morvane; do
  for base in bare family; do
    draft_case "$product" "$base" &
    cases+=("$product.$base")
  done
done
wait
for product in Kestrin Morvane; do
  shipped_case "$product" &
  cases+=("$product.shipped")
done
wait

passed=0
failed=0
for name in Build "${cases[@]}"; do
  cat "$results/$name.txt"
  passed=$((passed + $(grep -c '^\[       OK \]' "$results/$name.txt")))
  failed=$((failed + $(grep -c '^\[  FAILED  \]' "$results/$name.txt")))
done
echo "[  PASSED  ] $passed tests."
[ "$failed" -eq 0 ] || echo "[  FAILED  ] $failed tests."
