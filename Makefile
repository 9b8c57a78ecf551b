# Front door of the build; see README.md.
JOBS ?= $(shell nproc)
SIM := build/sim/Simulator/tempix_sim
DURATION ?= 10

.PHONY: all setup configure build run test test-sim test-asan bench golden clean

all: build

setup:
	@./cmake/install-host-packages.sh

configure: setup
	@cmake --preset sim > /dev/null

build: configure
	@cmake --build build/sim -j$(JOBS)

run: build
	$(SIM) --headless --duration $(DURATION)

test: test-sim test-asan

test-sim: build
	@ctest --test-dir build/sim --output-on-failure -j$(JOBS)

test-asan: setup
	@cmake --preset sim-asan > /dev/null
	@cmake --build build/sim-asan -j$(JOBS)
	@ctest --test-dir build/sim-asan --output-on-failure -j$(JOBS)

bench: build
	@build/sim/bench/tempix_bench

golden: build
	@TEMPIX_UPDATE_GOLDEN=1 ctest --test-dir build/sim -L sim

clean:
	rm -rf build
