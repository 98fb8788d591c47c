# Top-level commands. Every target that builds runs `deps` first, so a fresh
# Debian machine needs nothing but this checkout.
BUILD ?= build
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 600

NATIVE := $(BUILD)/native
WIN32 := $(BUILD)/win32
FUZZ := $(BUILD)/fuzz

.PHONY: all deps build native win32 demo-programs screenshot-programs fuzz-build test fuzz clean \
  bench demo screenshots

all: build

deps:
	@bash cmake/deps.sh

build: deps
	@$(MAKE) --no-print-directory native win32

native:
	@mkdir -p $(BUILD)
	@cmake -S . -B $(NATIVE) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(NATIVE) -j$(JOBS) >$(BUILD)/native-build.log 2>&1 || { cat $(BUILD)/native-build.log; exit 1; }

# win32_build TARGET...: configures build/win32 and builds the targets named
# (everything when none is).
define win32_build
	@mkdir -p $(BUILD)
	@cmake -S . -B $(WIN32) -DCMAKE_TOOLCHAIN_FILE="$(CURDIR)/cmake/mingw-i686.cmake" \
	  -DCMAKE_BUILD_TYPE=MinSizeRel >/dev/null
	@cmake --build $(WIN32) -j$(JOBS) $(if $(1),--target $(1)) >$(BUILD)/win32-build.log 2>&1 || \
	  { cat $(BUILD)/win32-build.log; exit 1; }
endef

win32:
	$(call win32_build)

# Only what the demo runs (the program and the simulated products'
# programs), and what the screenshots need besides: no test suites.
demo-programs:
	$(call win32_build,ovrin_demo)

screenshot-programs:
	$(call win32_build,ovrin_screenshots)

fuzz-build: deps
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ) -DOVRIN_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(FUZZ) -j$(JOBS) >$(BUILD)/fuzz-build.log 2>&1 || { cat $(BUILD)/fuzz-build.log; exit 1; }

test: build fuzz-build
	@BUILD=$(BUILD) bash tests/harness/run-all.sh

# Both targets, FUZZ_SECONDS each; the second runs whatever the first found.
fuzz: fuzz-build
	@bash tests/harness/run-fuzzer.sh $(FUZZ)/tests/fuzz/script_fuzzer $(FUZZ_SECONDS); first=$$?; \
	  bash tests/harness/run-fuzzer.sh $(FUZZ)/tests/fuzz/guard_fuzzer $(FUZZ_SECONDS) tests/fuzz/guard-corpus \
	  tests/fuzz/guard.dict && exit $$first

# The demo's prefix boots while its programs build.
demo: deps
	@bash examples/demo/run-demo.sh $(BUILD) $(MAKE) --no-print-directory demo-programs

screenshots: deps screenshot-programs
	@bash examples/demo/make-screenshots.sh $(BUILD)

# Benchmarks, never part of `test`: a fresh prefix under $(BUILD)/bench,
# BENCH_RUNS runs of each side, a table, and bench/RESULTS.md.
BENCH_RUNS ?= 5
bench: build
	@python3 bench/run-bench.py --build $(BUILD) --runs $(BENCH_RUNS)

clean:
	rm -rf $(BUILD)
