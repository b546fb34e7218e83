# Thin wrapper over CMake: `make`, `make run`, `make test`, `make bench`.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all configure run test bench clean

all: configure
	cmake --build $(BUILD) -j $(JOBS) -- --no-print-directory

configure:
	@test -f $(BUILD)/CMakeCache.txt || cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

# Runs a bundled example (EXAMPLE=season by default) in a fresh copy run/NAME-N, so neither
# examples/ nor an earlier run with the user's own edits is ever overwritten; then prints the
# season summary. An example may carry run.mk (its build settings) and console.in (answers).
EXAMPLE ?= season
-include examples/$(EXAMPLE)/run.mk
run: all
	@test -d examples/$(EXAMPLE) || { echo "No example examples/$(EXAMPLE)/"; exit 1; }
	@mkdir -p run; n=1; while [ -e run/$(EXAMPLE)-$$n ]; do n=$$((n+1)); done; \
	dir=run/$(EXAMPLE)-$$n; mkdir -p $$dir && cp -r examples/$(EXAMPLE)/. $$dir/; \
	rm -f $$dir/run.mk $$dir/console.in; \
	input=/dev/null; [ -f examples/$(EXAMPLE)/console.in ] && input=examples/$(EXAMPLE)/console.in; \
	echo "Running talverine in $$dir"; \
	$(BUILD)/bin/talverine --summary $$dir < $$input; status=$$?; \
	echo "Reports are in $(CURDIR)/$$dir/ (OUT1, REPORT*.POT, POT.LIS)"; \
	for f in $$dir/SCREEN*.PNG $$dir/HPGL.OUT; do [ ! -e $$f ] || echo "Plot: $(CURDIR)/$$f"; done; \
	exit $$status

test: all
	@test -x $(BUILD)/bin/talverine_tests || { echo "make test needs GoogleTest (Debian: libgtest-dev libgmock-dev; .ci/run installs it)"; exit 1; }
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: all
	@test -x $(BUILD)/bin/talverine_bench || { echo "make bench needs Google Benchmark (Debian: libbenchmark-dev; .ci/run installs it)"; exit 1; }
	$(BUILD)/bin/talverine_bench

clean:
	rm -rf $(BUILD) run
