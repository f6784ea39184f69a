# A thin layer over CMake. `make play` and `make test` are all a newcomer needs.
JOBS ?= $(shell nproc)
BUILD ?= build
SAN_BUILD ?= build-sanitize
# WERROR=ON (as CI runs it): compiler warnings fail the build. Given, it is
# written into the configuration of the folder it builds and stays there
# until WERROR=OFF.
WERROR ?=
CONFIGURE = $(if $(WERROR),-DHH_WERROR=$(WERROR))

# make fuzz: each loader's fuzz target for FUZZ_SECONDS (scripts/fuzz).
FUZZ_SECONDS ?= 60

.PHONY: all deps build play test test-sanitize fuzz soak bench clean

all: build

deps:
	@scripts/install-deps

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CONFIGURE)

build: deps $(BUILD)/CMakeCache.txt
	$(if $(CONFIGURE),cmake -S . -B $(BUILD) $(CONFIGURE) >/dev/null)
	cmake --build $(BUILD) -j $(JOBS)

# With a display: the game in a window. Without one: the headless demo
# (ARGS="--autopilot car|boat|bridge --mode N --seed N" picks what it plays).
play: build
	@scripts/play $(BUILD) $(ARGS)

# The runs of a suite share their made sound clips (BUILD/test-clips) instead of
# making 20 MB of them in each test's data folder.
test: build
	cd $(BUILD) && HH_CLIP_DIR=$(abspath $(BUILD))/test-clips ctest --output-on-failure -j $(JOBS)

$(SAN_BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(SAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DHH_SANITIZE=ON $(CONFIGURE)

test-sanitize: deps $(SAN_BUILD)/CMakeCache.txt
	$(if $(CONFIGURE),cmake -S . -B $(SAN_BUILD) $(CONFIGURE) >/dev/null)
	cmake --build $(SAN_BUILD) -j $(JOBS)
	cd $(SAN_BUILD) && HH_CLIP_DIR=$(abspath $(SAN_BUILD))/test-clips ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS) -L 'unit|scenario'
	@# The window tests run the system's GL driver, whose own allocations
	@# LeakSanitizer cannot always name: memory errors yes, leaks no.
	cd $(SAN_BUILD) && HH_CLIP_DIR=$(abspath $(SAN_BUILD))/test-clips ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS) -L window

fuzz: deps
	@JOBS=$(JOBS) scripts/fuzz $(FUZZ_SECONDS)

# The long runs: kills during saves, every scene and each escape under the
# sanitizers, and the random-input monkey for hours (scripts/soak).
soak: build
	@JOBS=$(JOBS) BUILD=$(BUILD) SAN_BUILD=$(SAN_BUILD) scripts/soak

bench: build
	@scripts/bench $(BUILD)

clean:
	rm -rf $(BUILD) $(SAN_BUILD) build-fuzz
