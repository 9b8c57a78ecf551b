# Front door of the build; see README.md.
JOBS ?= $(shell nproc)
SIM := build/sim/Simulator/tempix_sim
IMAGE := build/mps2/source/tempix_firmware
DURATION ?= 10

.PHONY: all setup configure build run test test-sim test-asan test-fuzz build-mps2 \
        test-mps2 qemu bench bench-mps2 golden resources clean fuzz-long

all: build

setup:
	@./cmake/install-host-packages.sh

configure: setup
	@cmake --preset sim > /dev/null

build: configure
	@cmake --build build/sim -j$(JOBS)

# A window when a display is there and SDL opens one (--window exits with
# status 2 when it cannot, having run nothing); else a headless run that
# writes screenshots.
SHOTS := build/screenshots
run: build
	@status=2; \
	if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then $(SIM) --window; status=$$?; fi; \
	if [ $$status -ne 2 ]; then exit $$status; fi; \
	mkdir -p $(SHOTS); \
	echo "No window: running headless for $(DURATION) s of board time"; \
	$(SIM) --headless --duration $(DURATION) \
	  --screenshot 1:$(SHOTS)/clock-1s.png \
	  --screenshot $(DURATION):$(SHOTS)/clock-$(DURATION)s.png || exit $$?; \
	echo "Screenshots: $(SHOTS)/clock-1s.png and $(SHOTS)/clock-$(DURATION)s.png"

test: test-sim test-asan test-fuzz test-mps2

test-sim: build
	@ctest --test-dir build/sim --output-on-failure -j$(JOBS)

test-asan: setup
	@cmake --preset sim-asan > /dev/null
	@cmake --build build/sim-asan -j$(JOBS)
	@ctest --test-dir build/sim-asan --output-on-failure -j$(JOBS)

# Each fuzz target runs for TEMPIX_FUZZ_SECONDS (5 by default).
test-fuzz: setup
	@cmake --preset fuzz > /dev/null
	@cmake --build build/fuzz -j$(JOBS)
	@ctest --preset fuzz -j$(JOBS)

# Every fuzz target for MINUTES minutes on all cores, one after the other,
# with its corpus; prints the executions each reached.
MINUTES ?= 10
fuzz-long: setup
	@cmake --preset fuzz > /dev/null
	@cmake --build build/fuzz -j$(JOBS)
	@fuzz/fuzz_long.sh $(MINUTES)

build-mps2: setup
	@cmake --preset mps2 > /dev/null
	@cmake --build build/mps2 -j$(JOBS)

# The mps2 tests compare the image's console with the simulator's: the
# simulator is built first.
test-mps2: build
	@$(MAKE) --no-print-directory build-mps2
	@ctest --test-dir build/mps2 --output-on-failure -j$(JOBS)

# The image on the emulated board: the console on the terminal, board time
# counted in instructions (2 ns each) and skipped while the core sleeps.
qemu: build-mps2
	qemu-system-arm -M mps2-an500 -nographic -icount shift=1,sleep=off \
	  -semihosting-config enable=on,target=native,arg=tempix_firmware,arg=--duration,arg=$(DURATION) \
	  -kernel $(IMAGE)

# Timings on the host, then instructions counted by callgrind (repeatable
# whatever else the machine does), then instructions on the emulated core.
bench: build
	@build/sim/bench/tempix_bench
	@bench/callgrind_outlines.sh build/sim
	@bench/callgrind_update.sh build/sim

bench-mps2: build-mps2
	@cmake --build build/mps2 --target run_mps2_update_bench

golden: build
	@TEMPIX_UPDATE_GOLDEN=1 ctest --test-dir build/sim -L 'sim|unit'

# Compiles Tools/rescomp/resources.txt into GeneratedCode/assets (the
# committed sources) and draws the review pictures in docs/resources; the
# tests' own fonts go to tests/resources/generated.
resources: configure
	@cmake --build build/sim -j$(JOBS) --target tempix_rescomp
	@build/sim/Tools/rescomp/tempix_rescomp Tools/rescomp/resources.txt \
	  --out GeneratedCode/assets --review docs/resources
	@build/sim/Tools/rescomp/tempix_rescomp tests/resources/test_fonts.txt \
	  --out tests/resources/generated

clean:
	rm -rf build
