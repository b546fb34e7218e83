# Thin wrapper over CMake: `make`, `make run`, `make test`, `make bench`.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all configure run test bench clean

all: configure
	cmake --build $(BUILD) -j $(JOBS) -- --no-print-directory

configure:
	@test -f $(BUILD)/CMakeCache.txt || cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

# Runs the bundled example season in a fresh copy under run/, so examples/ is never overwritten.
run: all
	rm -rf run && mkdir -p run && cp -r examples/season/. run/
	cd run && ../$(BUILD)/bin/talverine
	@echo "Run summary (from run/OUT1):"
	@sed -n '/^ View Day =/,$$p' run/OUT1
	@echo "Reports are in $(CURDIR)/run/ (OUT1, REPORT*.POT, POT.LIS)"

test: all
	@test -x $(BUILD)/bin/talverine_tests || { echo "make test needs GoogleTest (Debian: libgtest-dev libgmock-dev; .ci/run installs it)"; exit 1; }
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: all
	@test -x $(BUILD)/bin/talverine_bench || { echo "make bench needs Google Benchmark (Debian: libbenchmark-dev; .ci/run installs it)"; exit 1; }
	$(BUILD)/bin/talverine_bench

clean:
	rm -rf $(BUILD) run
