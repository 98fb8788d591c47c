#!/bin/bash
# Runs every suite (native, PE checks, Wine, fuzzing) and ends with one line
# "N passed, N failed" over all of them. Exits non-zero when anything failed
# or did not run.
set -uo pipefail
cd "$(dirname "$0")/../.."
BUILD=${BUILD:-build}
HARNESS=tests/harness
LOGS=$BUILD/test-logs
mkdir -p "$LOGS"
source $HARNESS/wine-env.sh
source $HARNESS/gtest-count.sh

total_passed=0
total_failed=0

# add_counts NAME PASSED FAILED LOG
add_counts() {
  total_passed=$((total_passed + $2))
  total_failed=$((total_failed + $3))
  echo "$1: $2 passed, $3 failed"
  if [ "$3" -ne 0 ]; then
    grep -E '^\[  FAILED  \]|Failure|error:|FAIL' "$4" | head -40
    echo "(log: $4)"
  fi
}

# run_gtest NAME LOG COMMAND...: runs a GoogleTest program and counts it.
run_gtest() {
  local name=$1 log=$2
  shift 2
  "$@" --gtest_color=no >"$log" 2>&1
  local counts
  counts=$(ovrin_gtest_count "$log")
  add_counts "$name" ${counts% *} ${counts#* } "$log"
}

run_gtest native "$LOGS/native.log" "$BUILD/native/tests/native/core_tests"

bash $HARNESS/check-pe.sh "$BUILD/win32/bin" >"$LOGS/pe.log" 2>&1
add_counts pe "$(grep -c '^ok ' "$LOGS/pe.log")" "$(grep -c '^not ok ' "$LOGS/pe.log")" "$LOGS/pe.log"

trap ovrin_stop_xvfb EXIT
ovrin_start_xvfb
WINE_ROOT=$(realpath -m "$BUILD/wine")
ovrin_make_prefix "$WINE_ROOT/template"
for suite in $HARNESS/suites/*.sh; do
  name=$(basename "$suite" .sh)
  log="$LOGS/$name.log"
  prefix="$WINE_ROOT/$name"
  ovrin_copy_prefix "$WINE_ROOT/template" "$prefix"
  if ! ovrin_check_sandbox "$prefix" >"$log" 2>&1; then
    add_counts "$name (sandbox)" 0 1 "$log"
    continue
  fi
  bin=$(ovrin_copy_bin "$BUILD/win32/bin" "$prefix")
  WINEPREFIX="$prefix" BIN="$bin" OVRIN_BUILD=$(realpath "$BUILD") bash "$suite" >"$log" 2>&1
  counts=$(ovrin_gtest_count "$log")
  add_counts "$name" ${counts% *} ${counts#* } "$log"
  WINEPREFIX="$prefix" wineserver -k 2>/dev/null
done
ovrin_stop_xvfb

bash $HARNESS/run-fuzzer.sh "$BUILD/fuzz/tests/fuzz/script_fuzzer" "${FUZZ_TEST_SECONDS:-60}" >"$LOGS/fuzz.log" 2>&1
if [ $? -eq 0 ]; then add_counts fuzz 1 0 "$LOGS/fuzz.log"; else add_counts fuzz 0 1 "$LOGS/fuzz.log"; fi

echo "$total_passed passed, $total_failed failed"
[ "$total_failed" -eq 0 ] && [ "$total_passed" -gt 0 ]
