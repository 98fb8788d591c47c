# ovrin_gtest_count LOG: prints "passed failed" from a GoogleTest log; a run
# that ended without its summary, or ran no test at all, counts as one failure.
ovrin_gtest_count() {
  local log=$1 passed failed
  passed=$(sed -n 's/^\[  PASSED  \] \([0-9]*\) test.*/\1/p' "$log" | tail -1)
  failed=$(sed -n 's/^\[  FAILED  \] \([0-9]*\) test.*/\1/p' "$log" | tail -1)
  if [ -z "$passed" ]; then
    echo "0 1"
    return
  fi
  failed=${failed:-0}
  if [ "$passed" -eq 0 ] && [ "$failed" -eq 0 ]; then
    echo "0 1"
    return
  fi
  echo "$passed $failed"
}
