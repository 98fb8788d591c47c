#!/bin/bash
# Runs every suite (native, PE checks, the outside programs, Wine, fuzzing)
# and ends with one line "N passed, N failed" over all of them. Exits
# non-zero when anything failed or did not run. Each suite has a time limit
# (seconds, below; OVRIN_TIME_SCALE multiplies them all, for a slow machine)
# after which it is stopped and counts as failed: a suite that hangs, say on
# a prompt that nobody answers, must not keep the run from ending. The limits
# are some five times what the suites take, and all of them together stay
# within an hour and a half.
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
elapsed=

declare -A time_limit=(
  [native]=300 [pe]=120 [programs]=60
  [bench-smoke]=600 [ui]=900 [wine]=900 [wine-de]=300 [wine-fr]=300
  [draft]=300 [demo]=300 [fuzz]=$((${FUZZ_TEST_SECONDS:-60} + 300))
)
# A suite not in the table (a new one) gets the largest limit.
default_limit=900

# limited NAME LOG COMMAND...: runs COMMAND, its output into LOG, within the
# time limit of NAME. Returns COMMAND's status, or 124 when it was stopped
# (then "NAME: timed out after N s" is the log's last line).
limited() {
  local name=$1 log=$2 seconds status
  shift 2
  seconds=$(( ${time_limit[$name]:-$default_limit} * ${OVRIN_TIME_SCALE:-1} ))
  elapsed=$SECONDS
  timeout -k 10 "$seconds" "$@" >"$log" 2>&1
  status=$?
  elapsed=$((SECONDS - elapsed))
  if [ $status -eq 124 ] || [ $status -eq 137 ]; then
    echo "$name: timed out after $seconds s" >>"$log"
    return 124
  fi
  return $status
}

# add_timed_out NAME LOG: counts a suite that was stopped as one failure.
add_timed_out() {
  total_failed=$((total_failed + 1))
  tail -1 "$2"
  tail -20 "$2" | head -n -1 | sed 's/^/  /'
  echo "(log: $2)"
}

# add_counts NAME PASSED FAILED LOG
add_counts() {
  total_passed=$((total_passed + $2))
  total_failed=$((total_failed + $3))
  echo "$1: $2 passed, $3 failed${elapsed:+ ($elapsed s)}"
  if [ "$3" -ne 0 ]; then
    grep -E '^\[  FAILED  \]|Failure|error:|FAIL' "$4" | head -40
    echo "(log: $4)"
  fi
}

# run_gtest NAME LOG COMMAND...: runs a GoogleTest program and counts it.
run_gtest() {
  local name=$1 log=$2
  shift 2
  limited "$name" "$log" "$@" --gtest_color=no
  [ $? -eq 124 ] && { add_timed_out "$name" "$log"; return; }
  local counts
  counts=$(ovrin_gtest_count "$log")
  add_counts "$name" ${counts% *} ${counts#* } "$log"
}

run_gtest native "$LOGS/native.log" "$BUILD/native/tests/native/core_tests"

# run_tap NAME LOG COMMAND...: runs a check that prints "ok ..." and
# "not ok ..." lines, and counts them.
run_tap() {
  local name=$1 log=$2
  shift 2
  limited "$name" "$log" "$@"
  [ $? -eq 124 ] && { add_timed_out "$name" "$log"; return; }
  add_counts "$name" "$(grep -c '^ok ' "$log")" "$(grep -c '^not ok ' "$log")" "$log"
}

run_tap pe "$LOGS/pe.log" bash $HARNESS/check-pe.sh "$BUILD/win32/bin"
run_tap programs "$LOGS/programs.log" python3 $HARNESS/check-programs.py

trap ovrin_stop_xvfb EXIT
ovrin_start_xvfb
WINE_ROOT=$(realpath -m "$BUILD/wine")
ovrin_make_prefix "$WINE_ROOT/template"
for suite in $HARNESS/suites/*.sh; do
  name=$(basename "$suite" .sh)
  log="$LOGS/$name.log"
  prefix="$WINE_ROOT/$name"
  ovrin_copy_prefix "$WINE_ROOT/template" "$prefix"
  elapsed=
  if ! ovrin_check_sandbox "$prefix" >"$log" 2>&1; then
    add_counts "$name (sandbox)" 0 1 "$log"
    continue
  fi
  bin=$(ovrin_copy_bin "$BUILD/win32/bin" "$prefix")
  WINEPREFIX="$prefix" BIN="$bin" OVRIN_BUILD=$(realpath "$BUILD") limited "$name" "$log" bash "$suite"
  if [ $? -eq 124 ]; then
    add_timed_out "$name" "$log"
  else
    counts=$(ovrin_gtest_count "$log")
    add_counts "$name" ${counts% *} ${counts#* } "$log"
  fi
  WINEPREFIX="$prefix" wineserver -k 2>/dev/null
done
ovrin_stop_xvfb

# The demo as `make demo` runs it without a display: it fails unless the
# tool shows its product list rather than a message.
limited demo "$LOGS/demo.log" env -u DISPLAY bash examples/demo/run-demo.sh "$BUILD"
case $? in
  0) add_counts demo 1 0 "$LOGS/demo.log" ;;
  124) add_timed_out demo "$LOGS/demo.log" ;;
  *) add_counts demo 0 1 "$LOGS/demo.log"; tail -5 "$LOGS/demo.log" ;;
esac

limited fuzz "$LOGS/fuzz.log" bash $HARNESS/run-fuzzer.sh "$BUILD/fuzz/tests/fuzz/script_fuzzer" \
  "${FUZZ_TEST_SECONDS:-60}"
case $? in
  0) add_counts fuzz 1 0 "$LOGS/fuzz.log" ;;
  124) add_timed_out fuzz "$LOGS/fuzz.log" ;;
  *) add_counts fuzz 0 1 "$LOGS/fuzz.log" ;;
esac

limited fuzz "$LOGS/fuzz-draft.log" bash $HARNESS/run-fuzzer.sh "$BUILD/fuzz/tests/fuzz/draft_fuzzer" \
  "${FUZZ_TEST_SECONDS:-60}" tests/fuzz/draft-corpus
case $? in
  0) add_counts fuzz-draft 1 0 "$LOGS/fuzz-draft.log" ;;
  124) add_timed_out fuzz-draft "$LOGS/fuzz-draft.log" ;;
  *) add_counts fuzz-draft 0 1 "$LOGS/fuzz-draft.log" ;;
esac

echo "$total_passed passed, $total_failed failed"
[ "$total_failed" -eq 0 ] && [ "$total_passed" -gt 0 ]
