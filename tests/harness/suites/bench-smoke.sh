# Each benchmark case once on tiny data, to show the programs still work;
# prints GoogleTest-style lines for the harness. No time is judged here.
cd "$(dirname "$0")/../../.."
exec python3 bench/run-bench.py --build "$OVRIN_BUILD" --smoke
