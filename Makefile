# Twisty: `make run` builds and starts the game; `make test` builds and runs every test.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: deps configure build run test bench screenshots asan clean

deps:
	@scripts/deps

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/twisty $(ARGS)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The whole suite once more under AddressSanitizer and UndefinedBehaviorSanitizer.
asan:
	@$(MAKE) --no-print-directory test BUILD=build-asan CMAKE_FLAGS="-DTWISTY_SANITIZE=ON -DTWISTY_BENCH=OFF"

bench: build
	@./$(BUILD)/bench/twisty_bench --benchmark_out=$(BUILD)/bench.json --benchmark_out_format=json

screenshots: build
	@scripts/screenshots $(BUILD)

clean:
	rm -rf build build-asan build-fuzz
