# Front door of the build; see README.md.
JOBS ?= $(shell nproc)
export JOBS
# Our own sub-makes do not announce the folders they enter.
MAKEFLAGS += --no-print-directory
SIM := build/sim/Simulator/tempix_sim
IMAGE := build/mps2/source/tempix_firmware
DURATION ?= 10

.PHONY: all setup build run test test-sim test-asan test-fuzz build-mps2 \
        test-mps2 qemu sim bench bench-mps2 golden resources clean fuzz-long \
        docs-pictures size-rt1052 test-rt1052

all: build

setup:
	@./cmake/install-host-packages.sh

build: setup
	@cmake/build-tree.sh sim

sim: setup
	@cmake/build-tree.sh sim tempix_sim

# A window when a display is there and SDL opens one (--window exits with
# status 2 when it cannot, having run nothing), its S key saving into
# build/screenshots; else a headless run that writes screenshots there.
SHOTS := build/screenshots
run: sim
	@mkdir -p $(SHOTS); status=2; \
	if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
	  $(SIM) --window --screenshot-folder $(SHOTS); status=$$?; fi; \
	if [ $$status -ne 2 ]; then exit $$status; fi; \
	echo "No window: running headless for $(DURATION) s of board time"; \
	$(SIM) --headless --duration $(DURATION) \
	  --screenshot 1:$(SHOTS)/clock-1s.png \
	  --screenshot $(DURATION):$(SHOTS)/clock-$(DURATION)s.png || exit $$?; \
	echo "Screenshots: $(SHOTS)/clock-1s.png and $(SHOTS)/clock-$(DURATION)s.png"

# Every phase runs, each under its heading, and one line sums them up; the
# status is non-zero when anything failed. Each fuzz target runs for
# TEMPIX_FUZZ_SECONDS (5 by default). The mps2 tests compare the image's
# console with the simulator's, which they take from build/sim.
test: setup
	@cmake/test-phases.sh sim sim-asan fuzz mps2 rt1052

test-sim: setup
	@cmake/test-phases.sh sim

test-asan: setup
	@cmake/test-phases.sh sim-asan

test-fuzz: setup
	@cmake/test-phases.sh fuzz

test-mps2: setup
	@cmake/test-phases.sh mps2

test-rt1052: setup
	@cmake/test-phases.sh rt1052

# The firmware linked afresh for the board's memories: the link fails when
# it does not fit, and prints the use of each memory. Without TEMPIX_RT1052_SDK (see
# README) the stand-in drivers make it an image for this check only.
size-rt1052: setup
	@rm -f build/rt1052/source/tempix_firmware
	@cmake/build-tree.sh rt1052 tempix_firmware

# Every fuzz target for MINUTES minutes on all cores, one after the other,
# with its corpus; prints the executions each reached.
MINUTES ?= 10
fuzz-long: setup
	@cmake/build-tree.sh fuzz
	@fuzz/fuzz_long.sh $(MINUTES)

# The soak run: HOURS (24) of board time under the auto demo and a touch
# storm seeded with SEED, each printing its summary, the minute samples in
# build/sim/soak-samples.csv; then an hour of the same with the sanitizers.
HOURS ?= 24
SEED ?= 1
.PHONY: soak
soak: setup
	@cmake/build-tree.sh sim tempix_soak
	@build/sim/soak/tempix_soak --hours $(HOURS) --seed $(SEED) \
	  --samples build/sim/soak-samples.csv
	@cmake/build-tree.sh sim-asan tempix_soak
	@build/sim-asan/soak/tempix_soak --hours 1 --seed $(SEED)

build-mps2: setup
	@cmake/build-tree.sh mps2

# The image on the emulated board: the console on the terminal, board time
# counted in instructions (2 ns each) and skipped while the core sleeps.
qemu: build-mps2
	@echo "Booting the image under QEMU for $(DURATION) s of board time; to quit early: Ctrl-A, then X"
	@qemu-system-arm -M mps2-an500 -nographic -icount shift=1,sleep=off \
	  -semihosting-config enable=on,target=native,arg=tempix_firmware,arg=--duration,arg=$(DURATION) \
	  -kernel $(IMAGE)

# Timings on the host, then instructions counted by callgrind (repeatable
# whatever else the machine does), then instructions on the emulated core.
bench: setup
	@cmake/build-tree.sh sim tempix_bench
	@build/sim/bench/tempix_bench
	@echo; echo "Instructions counted by callgrind (the same on any machine, whatever its load):"
	@bench/callgrind_outlines.sh build/sim
	@bench/callgrind_update.sh build/sim
	@bench/callgrind_views.sh build/sim
	@bench/callgrind_library.sh build/sim
	@bench/callgrind_clock_screen.sh build/sim
	@bench/callgrind_countdown.sh build/sim
	@bench/callgrind_picker.sh build/sim

bench-mps2: build-mps2
	@cmake --build build/mps2 --target run_mps2_update_bench
	@cmake --build build/mps2 --target run_mps2_loops_bench
	@cmake --build build/mps2 --target run_mps2_clock_minute_bench
	@cmake/build-tree.sh sim tempix_bench
	@bench/budget_report.sh build/mps2 build/sim

# The tests rewrite their golden files; the ones whose bytes changed are
# listed for review.
golden: build
	@cmake/golden.sh

# The README's pictures in docs/screens: a headless tour of the screens in
# virtual time (Tools/screens/tour.txt), the morph's frames joined into one
# animated PNG.
docs-pictures: setup
	@cmake/build-tree.sh sim tempix_sim tempix_apng
	@Tools/screens/make_screens.sh $(SIM) build/sim/Tools/screens/tempix_apng \
	  docs/screens
	@echo "Written: docs/screens/clock.png, settings.png, timer.png, style.png, morph.png"

# Compiles Tools/rescomp/resources.txt into GeneratedCode/assets (the
# committed sources) and draws the review pictures in docs/resources; the
# tests' own fonts go to tests/resources/generated.
resources: setup
	@cmake/build-tree.sh sim tempix_rescomp
	@build/sim/Tools/rescomp/tempix_rescomp Tools/rescomp/resources.txt \
	  --out GeneratedCode/assets --review docs/resources
	@build/sim/Tools/rescomp/tempix_rescomp tests/resources/test_fonts.txt \
	  --out tests/resources/generated

clean:
	rm -rf build
