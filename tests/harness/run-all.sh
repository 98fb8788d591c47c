#!/bin/bash
# Runs every suite (native, PE checks, the outside programs, Wine, the demo,
# fuzzing) side by side and ends with one line "N passed, N failed" over all
# of them. Exits non-zero when anything failed or did not run.
#
# Every Wine suite has a prefix and an X display of its own, so none waits
# for another; a suite that says "# shards: N" runs as N GoogleTest shards,
# each in its own prefix and display. A suite's summary is printed once it
# and those before it in the list have ended, so the output keeps its order
# whichever ends first.
#
# Each suite has a time limit (seconds, below; OVRIN_TIME_SCALE multiplies
# them all, for a slow machine) after which it is stopped and counts as
# failed: a suite that hangs, say on a prompt that nobody answers, must not
# keep the run from ending. The limits are some five times what the suites
# take side by side.
#
# OVRIN_SUITES, when set, names the suites to run (say "ui wine-de").
set -uo pipefail
cd "$(dirname "$0")/../.."
BUILD=${BUILD:-build}
HARNESS=tests/harness
LOGS=$BUILD/test-logs
rm -rf "$LOGS"
mkdir -p "$LOGS"
source $HARNESS/wine-env.sh
source $HARNESS/gtest-count.sh

declare -A time_limit=(
  [native]=300 [pe]=120 [programs]=60 [layers]=60
  [bench-smoke]=600 [ui]=900 [wine]=900 [wine-de]=300 [wine-fr]=300
  [draft]=300 [demo]=300 [fuzz]=$((2 * ${FUZZ_TEST_SECONDS:-60} + 300))
  [fuzz-draft]=$((${FUZZ_TEST_SECONDS:-60} + 300))
)
# A suite not in the table (a new one) gets the largest limit.
default_limit=900

wanted() {
  [ -z "${OVRIN_SUITES:-}" ] && return 0
  case " $OVRIN_SUITES " in *" $1 "*) return 0 ;; esac
  return 1
}

# limited NAME LOG COMMAND...: runs COMMAND, its output into LOG, within the
# time limit of NAME. Returns COMMAND's status, or 124 when it was stopped
# (then "NAME: timed out after N s" is the log's last line).
limited() {
  local name=$1 log=$2 seconds status
  shift 2
  seconds=$(( ${time_limit[$name]:-$default_limit} * ${OVRIN_TIME_SCALE:-1} ))
  timeout -k 10 "$seconds" "$@" >"$log" 2>&1
  status=$?
  if [ $status -eq 124 ] || [ $status -eq 137 ]; then
    echo "$name: timed out after $seconds s" >>"$log"
    return 124
  fi
  return $status
}

# A finished suite leaves $LOGS/NAME.result: "passed failed skipped seconds".

# result_of NAME: that line, or "0 1 0 0" (one failure) when the suite left
# none or a short one (say, with the disk full).
result_of() {
  local r
  r=($(cat "$LOGS/$1.result" 2>/dev/null))
  if [ ${#r[@]} -eq 4 ]; then echo "${r[*]}"; else echo "0 1 0 0"; fi
}

# count_gtest NAME LOG STATUS START: the result of a GoogleTest log. The
# status is noted in the log first, as the exit code of its last run.
count_gtest() {
  local counts
  ovrin_gtest_exit_mark "$3" >>"$2"
  counts=$(ovrin_gtest_count "$2")
  local r=($counts)
  # Stopped after its summary (it hung on its way out): one failure more.
  [ "$3" -eq 124 ] && ! ovrin_gtest_unfinished "$2" >/dev/null && r[1]=$((r[1] + 1))
  echo "${r[*]} $((SECONDS - $4))" >"$LOGS/$1.result"
}

# count_status NAME LOG STATUS START: one check, passed when STATUS is 0.
count_status() {
  local result="0 1 0"
  [ "$3" -eq 0 ] && result="1 0 0"
  echo "$result $((SECONDS - $4))" >"$LOGS/$1.result"
}

# count_tap NAME LOG STATUS START: "ok ..." and "not ok ..." lines.
count_tap() {
  local failed
  failed=$(grep -c '^not ok ' "$2")
  [ "$3" -eq 124 ] && failed=$((failed + 1))
  echo "$(grep -c '^ok ' "$2") $failed 0 $((SECONDS - $4))" >"$LOGS/$1.result"
}

order=()
declare -A pid_of kind_of prefix_of

# start NAME COUNT COMMAND...: runs COMMAND in the background into
# $LOGS/NAME.log and counts its log with count_COUNT.
start() {
  local name=$1 count=$2
  shift 2
  order+=("$name")
  kind_of[$name]=$count
  (
    begin=$SECONDS
    limited "$name" "$LOGS/$name.log" "$@"
    count_$count "$name" "$LOGS/$name.log" $? $begin
    drop_passed_prefix "$name"
  ) &
  pid_of[$name]=$!
}

# drop_passed_prefix NAME: a Wine suite's prefix (some 600 MB) goes once
# the suite has passed; one that failed stays to be looked at.
drop_passed_prefix() {
  local r
  [ -n "${prefix_of[$1]:-}" ] || return 0
  r=($(result_of "$1"))
  [ "${r[1]}" -eq 0 ] && [ $((r[0] + r[2])) -gt 0 ] && rm -rf "${prefix_of[$1]}"
  return 0
}

# start_wine SUITE-FILE: the suite, or each of its shards, in the background.
start_wine() {
  local name shards shard
  name=$(basename "$1" .sh)
  wanted "$name" || return 0
  shards=$(sed -n 's/^# shards: \([0-9]*\)$/\1/p' "$1")
  if [ -z "$shards" ]; then
    prefix_of[$name]=$WINE_ROOT/$name
    start "$name" gtest bash $HARNESS/run-wine-suite.sh "$1" "$WINE_ROOT"
    return
  fi
  shard=0
  while [ "$shard" -lt "$shards" ]; do
    time_limit[$name-$shard]=${time_limit[$name]:-$default_limit}
    prefix_of[$name-$shard]=$WINE_ROOT/$name-$shard
    start "$name-$shard" gtest bash $HARNESS/run-wine-suite.sh "$1" "$WINE_ROOT" "$shard" "$shards"
    shard=$((shard + 1))
  done
}

total_passed=0
total_failed=0
total_skipped=0
timings=

# report LABEL NAME...: waits for the suites NAME (the shards of one suite,
# or the suite alone), adds up their results and prints one summary line
# for LABEL, then for each the failures, what ran up to a test that did not
# end, and the skipped tests.
report() {
  local label=$1 name log passed=0 failed=0 skipped=0 seconds=0 r
  shift
  declare -A failed_in=()
  for name in "$@"; do
    wait "${pid_of[$name]}"
    r=($(result_of "$name"))
    passed=$((passed + r[0])) failed=$((failed + r[1])) skipped=$((skipped + r[2]))
    failed_in[$name]=${r[1]}
    [ "${r[3]}" -gt "$seconds" ] && seconds=${r[3]}
  done
  # A suite that reports no test at all did not run.
  [ $((passed + failed + skipped)) -eq 0 ] && failed=1
  total_passed=$((total_passed + passed))
  total_failed=$((total_failed + failed))
  total_skipped=$((total_skipped + skipped))
  timings="${timings:+$timings, }$label $seconds s"
  echo "$label: $passed passed, $failed failed$([ "$skipped" -eq 0 ] || echo ", $skipped skipped") ($seconds s)"
  for name in "$@"; do
    log="$LOGS/$name.log"
    if [ "${failed_in[$name]}" -ne 0 ]; then
      if [ "${kind_of[$name]}" = status ]; then
        tail -5 "$log"
      else
        grep -E '^\[  FAILED  \]|Failure|error:|FAIL|^not ok |timed out after' "$log" | grep -v ' listed below:$' | head -40
        ovrin_gtest_unfinished "$log"
      fi
      echo "(log: $log)"
    fi
    ovrin_gtest_skipped "$log" | sed 's/^/  skipped: /'
  done
}

wanted native && start native gtest "$BUILD/native/tests/native/core_tests" --gtest_color=no
wanted pe && start pe tap bash $HARNESS/check-pe.sh "$BUILD/win32/bin"
wanted programs && start programs tap python3 $HARNESS/check-programs.py
wanted layers && start layers tap python3 $HARNESS/check-layers.py
# The demo as `make demo` runs it without a display: it fails unless the
# tool shows its product list rather than a message.
wanted demo && start demo status env -u DISPLAY bash examples/demo/run-demo.sh "$BUILD"
# The fuzz targets, one after the other, as one suite: each runs whatever
# the one before found, and the suite fails when any found anything. The
# undo file's text is small and gets a third of the time.
wanted fuzz && start fuzz status bash -c "$HARNESS/run-fuzzer.sh '$BUILD/fuzz/tests/fuzz/script_fuzzer' \
  ${FUZZ_TEST_SECONDS:-60}; first=\$?; $HARNESS/run-fuzzer.sh '$BUILD/fuzz/tests/fuzz/guard_fuzzer' \
  ${FUZZ_TEST_SECONDS:-60} tests/fuzz/guard-corpus tests/fuzz/guard.dict; second=\$?; \
  $HARNESS/run-fuzzer.sh '$BUILD/fuzz/tests/fuzz/regedit4_fuzzer' \$(( ${FUZZ_TEST_SECONDS:-60} / 3 + 1 )) \
  tests/fuzz/regedit4-corpus && exit \$(( first | second ))"
wanted fuzz-draft && start fuzz-draft status bash $HARNESS/run-fuzzer.sh \
  "$BUILD/fuzz/tests/fuzz/draft_fuzzer" "${FUZZ_TEST_SECONDS:-60}" tests/fuzz/draft-corpus

# warn_if_short_of_disk: every Wine suite and shard copies the template, all
# at once; a full disk fails them in ways that do not say so.
warn_if_short_of_disk() {
  local suite copies=0 shards each free
  for suite in $HARNESS/suites/*.sh; do
    wanted "$(basename "$suite" .sh)" || continue
    shards=$(sed -n 's/^# shards: \([0-9]*\)$/\1/p' "$suite")
    copies=$((copies + ${shards:-1}))
  done
  each=$(du -sk "$WINE_ROOT/template" | cut -f1)
  free=$(df -Pk "$WINE_ROOT" | awk 'NR == 2 { print $4 }')
  [ $((copies * each)) -lt "$free" ] ||
    echo "warning: the $copies Wine prefixes need about $((copies * each / 1024)) MB, and $((free / 1024)) MB are free"
}

# The Wine suites: one freshly booted template, a copy of it for each.
WINE_ROOT=$(realpath -m "$BUILD/wine")
wine_suites=()
made_template=
for suite in $HARNESS/suites/*.sh; do
  name=$(basename "$suite" .sh)
  wanted "$name" || continue
  if [ -z "$made_template" ]; then
    rm -rf "$WINE_ROOT"
    ovrin_make_prefix "$WINE_ROOT/template" >"$LOGS/template.log" 2>&1 ||
      { cat "$LOGS/template.log"; echo "the template prefix is not sandboxed"; }
    made_template=1
    warn_if_short_of_disk
  fi
  before=${#order[@]}
  start_wine "$suite"
  wine_suites+=("$name ${order[*]:$before}")
done

for name in native pe programs layers; do
  [ -n "${pid_of[$name]:-}" ] && report "$name" "$name"
done
for names in "${wine_suites[@]}"; do
  report $names
done
for name in demo fuzz fuzz-draft; do
  [ -n "${pid_of[$name]:-}" ] && report "$name" "$name"
done

# The template is only wanted for running a failed suite again by hand.
[ "$total_failed" -eq 0 ] && [ -n "$made_template" ] && rm -rf "$WINE_ROOT"
echo "time per suite: $timings; all: $SECONDS s"
[ "$total_skipped" -eq 0 ] || echo "$total_skipped skipped"
echo "$total_passed passed, $total_failed failed"
[ "$total_failed" -eq 0 ] && [ "$total_passed" -gt 0 ]
