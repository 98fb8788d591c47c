# Reading GoogleTest logs, and the runs of a suite; source it. A log may
# hold several runs one after another (ui.sh prints both of its runs and
# then their sum).

# ovrin_gtest_count LOG: prints "passed failed skipped" from the log's last
# summary. A run that ended without its summary counts what it reported of
# each test, and one failure more for its end; a log with no test at all
# counts as one failure.
ovrin_gtest_count() {
  local log=$1 passed failed skipped
  passed=$(sed -n 's/^\[  PASSED  \] \([0-9]*\) test.*/\1/p' "$log" | tail -1)
  failed=$(sed -n 's/^\[  FAILED  \] \([0-9]*\) test.*/\1/p' "$log" | tail -1)
  skipped=$(sed -n 's/^\[  SKIPPED \] \([0-9]*\) test.*/\1/p' "$log" | tail -1)
  if [ -z "$passed" ] || ovrin_gtest_unfinished "$log" >/dev/null; then
    passed=$(grep -c '^\[       OK \] ' "$log")
    failed=$(grep -cE '^\[  FAILED  \] .*\([0-9]+ ms\)$' "$log")
    skipped=$(grep -cE '^\[  SKIPPED \] .*\([0-9]+ ms\)$' "$log")
    echo "$passed $((failed + 1)) $skipped"
    return
  fi
  failed=${failed:-0}
  skipped=${skipped:-0}
  if [ "$passed" -eq 0 ] && [ "$failed" -eq 0 ] && [ "$skipped" -eq 0 ]; then
    echo "0 1 0"
    return
  fi
  echo "$passed $failed $skipped"
}

# After each run of a program, the line "ovrin-harness: exit code N" (from
# ovrin_gtest_run, or from run-all.sh after the suite) gives its exit code.
ovrin_gtest_exit_mark() { echo "ovrin-harness: exit code $1"; }

# Wine's own lines in a log: its debug channels ("0024:err:file:..."), the
# loader's, the server's and the debugger's messages.
OVRIN_WINE_LINE='^[0-9a-f]+:(err|fixme|warn|trace):|^(err|fixme|warn|trace):|^wine(server|dbg)?: |^Unhandled exception|^Protocol error'

# ovrin_gtest_unfinished LOG: for each run of the log that ended without its
# summary (it died, or was stopped), prints the test it was in, its exit
# code, the last tests it finished and the last lines Wine printed during
# that run; fails when every run ended as it should.
ovrin_gtest_unfinished() {
  awk -v wine_line="$OVRIN_WINE_LINE" '
    function flush(   i, first) {
      if (!inrun) return
      found = 1
      if (current != "") print "  did not end: " current
      else print "  ended before its summary"
      if (code == "") print "  exit code: not known"
      else if (code == "0") print "  exit code: 0, yet no summary (its standard output was closed, or Wine'"'"'s server went away)"
      else print "  exit code: " code
      first = n > 20 ? n - 20 : 0
      if (n > 0) print "  finished before it (" n "" (first > 0 ? ", the last 20" : "") "):"
      for (i = first; i < n; i++) print "    " ran[i]
      if (w == 0) print "  Wine printed nothing during the run"
      else print "  the last lines Wine printed during the run (" w " in all):"
      for (i = (w > 10 ? w - 10 : 0); i < w; i++) print "    " said[i % 10]
      inrun = 0
    }
    /^\[==========\] Running / { flush(); inrun = 1; current = ""; n = 0; w = 0; code = ""; next }
    /^\[ RUN      \] / { current = substr($0, 14); next }
    /^\[       OK \] / { ran[n++] = "ok      " substr($0, 14); current = ""; next }
    /^\[  FAILED  \] .*\([0-9]+ ms\)$/ { ran[n++] = "FAILED  " substr($0, 14); current = ""; next }
    /^\[  SKIPPED \] .*\([0-9]+ ms\)$/ { ran[n++] = "skipped " substr($0, 14); current = ""; next }
    /^\[==========\] .* ran\./ { inrun = 0 }
    /^ovrin-harness: exit code / { if (inrun && code == "") code = $4; next }
    $0 ~ wine_line { if (inrun) said[w++ % 10] = $0 }
    END { flush(); exit found ? 0 : 1 }
  ' "$1"
}

# ovrin_gtest_skipped LOG: the names of the skipped tests, one a line. The
# Wine programs' lines end in CR LF.
ovrin_gtest_skipped() {
  tr -d '\r' <"$1" | sed -n 's/^\[  SKIPPED \] \(.*\) ([0-9]* ms)$/\1/p' | sed 's/, where GetParam() = .*//' |
    sort -u
}

# ovrin_gtest_run LOG COMMAND...: runs a GoogleTest program, its output to
# LOG and to the suite's output as it comes, and adds its counts to
# ovrin_passed, ovrin_failed and ovrin_skipped, for a suite that runs
# several programs or filters. The program writes to the file, not to a
# pipe: the services Wine starts for it (seen: rpcss and svchost after
# the hostile tests' looks at shares) inherit its output and outlive it,
# and a pipe would stay open until the prefix's server ends.
ovrin_passed=0
ovrin_failed=0
ovrin_skipped=0
ovrin_gtest_run() {
  local log=$1 pid
  shift
  "$@" --gtest_color=no >"$log" 2>&1 &
  pid=$!
  tail -n +1 -f --pid="$pid" "$log"
  wait "$pid"
  local status=$? mark
  mark=$(ovrin_gtest_exit_mark "$status")
  echo "$mark"
  echo "$mark" >>"$log"
  local counts
  counts=($(ovrin_gtest_count "$log"))
  ovrin_passed=$((ovrin_passed + counts[0]))
  ovrin_failed=$((ovrin_failed + counts[1]))
  ovrin_skipped=$((ovrin_skipped + counts[2]))
}

# ovrin_gtest_sum: the summary of every run, as the harness reads it.
ovrin_gtest_sum() {
  echo "[  PASSED  ] $ovrin_passed tests (all runs)."
  [ "$ovrin_failed" -eq 0 ] || echo "[  FAILED  ] $ovrin_failed tests (all runs)."
  echo "[  SKIPPED ] $ovrin_skipped tests (all runs)."
}

# ovrin_clear_scratch: removes what a test run left in the prefix's
# scratch root (C:\ovrin-tests), so that the next run in the same prefix
# starts bare. Wine reuses process ids, and a scratch folder is named by
# the id: a name that a run could not remove (on the 95 family, a Unix
# name holding backslashes) would otherwise be the next run's folder.
ovrin_clear_scratch() {
  rm -rf -- "${WINEPREFIX:?}/drive_c/ovrin-tests"
}
