# A thin layer over CMake. `make play` and `make test` are all a newcomer needs.
JOBS ?= $(shell nproc)
BUILD ?= build
SAN_BUILD ?= build-sanitize
# WERROR=ON (as CI runs it): compiler warnings fail the build. Given, it is
# written into the configuration of the folder it builds and stays there
# until WERROR=OFF.
WERROR ?=
CONFIGURE = $(if $(WERROR),-DHH_WERROR=$(WERROR))

.PHONY: all deps build play test test-sanitize bench clean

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

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

$(SAN_BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(SAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DHH_SANITIZE=ON $(CONFIGURE)

test-sanitize: deps $(SAN_BUILD)/CMakeCache.txt
	$(if $(CONFIGURE),cmake -S . -B $(SAN_BUILD) $(CONFIGURE) >/dev/null)
	cmake --build $(SAN_BUILD) -j $(JOBS)
	cd $(SAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS) -L 'unit|scenario'
	@# The window tests run the system's GL driver, whose own allocations
	@# LeakSanitizer cannot always name: memory errors yes, leaks no.
	cd $(SAN_BUILD) && ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS) -L window

bench: build
	@scripts/bench $(BUILD)

clean:
	rm -rf $(BUILD) $(SAN_BUILD)
