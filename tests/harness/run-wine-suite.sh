#!/bin/bash
# run-wine-suite.sh SUITE-FILE PREFIX-ROOT [SHARD SHARDS]: one Wine suite, or
# one GoogleTest shard of it, in a copy of PREFIX-ROOT/template of its own
# with an X display of its own; run-all.sh starts several side by side. The
# prefix's wineserver and the display end with it, also when it is stopped.
set -uo pipefail
cd "$(dirname "$0")/../.."
BUILD=${BUILD:-build}
source tests/harness/wine-env.sh
suite=$1 root=$2 shard=${3:-} shards=${4:-}
name=$(basename "$suite" .sh)
prefix="$root/$name${shards:+-$shard}"

cleanup() {
  WINEPREFIX="$prefix" wineserver -k 2>/dev/null
  ovrin_stop_xvfb
}
trap cleanup EXIT
trap 'exit 143' TERM INT

ovrin_copy_prefix "$root/template" "$prefix"
ovrin_check_sandbox "$prefix" || { echo "$name: the prefix is not sandboxed"; exit 1; }
bin=$(ovrin_copy_bin "$BUILD/win32/bin" "$prefix")
unset DISPLAY
ovrin_start_xvfb || { echo "$name: no X display"; exit 1; }
if [ -n "$shards" ]; then
  export GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX=$shard
fi
WINEPREFIX="$prefix" BIN="$bin" OVRIN_BUILD=$(realpath "$BUILD") bash "$suite"
