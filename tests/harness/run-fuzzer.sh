#!/bin/bash
# run-fuzzer.sh FUZZER SECONDS [SEEDS]: fuzzes from a copy of the seed corpus
# (tests/fuzz/corpus unless SEEDS names another) for a bounded time; exits
# non-zero on any crash, leak or sanitizer report.
set -euo pipefail
fuzzer=$1
seconds=$2
seeds=${3:-$(dirname "$0")/../fuzz/corpus}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$seeds/." "$work/"
"$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix="$work/" -print_final_stats=1 "$work"
