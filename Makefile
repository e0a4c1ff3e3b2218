# Twisty: `make run` builds and starts the game; `make test` builds and runs every test;
# `make help` lists every target.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

WEB_BUILD ?= build-web
PORT ?= 8765
.PHONY: help deps configure build run test bench screenshots compare-screenshots asan clean web serve install deb \
	lint format check-format

help:
	@echo "make run                  build and start the game (ARGS=... for its options)"
	@echo "make build                build the game, the tests and the benchmarks in $(BUILD)/"
	@echo "make test                 build and run every test (the browser tests too, after make web)"
	@echo "make asan                 the test suite under AddressSanitizer and UBSan (build-asan/)"
	@echo "make bench                the benchmarks, into build/bench.json (and the web figures)"
	@echo "make web                  the web build, static files in build-web/site"
	@echo "make serve                serve the web build on http://127.0.0.1:$(PORT)/"
	@echo "make screenshots          make docs/screenshots again; compare-screenshots names the changed ones"
	@echo "make install              install (PREFIX=$(PREFIX), DESTDIR=staging folder); installs no packages"
	@echo "make deb                  a Debian package in build/"
	@echo "make lint                 clang-tidy (.clang-tidy) over src/"
	@echo "make format               clang-format the sources in place; check-format only checks"
	@echo "make deps                 install the Debian packages the build needs (scripts/deps)"
	@echo "make clean                remove the build folders"
	@echo "Variables: BUILD, JOBS (default $(JOBS)), CMAKE_FLAGS, PREFIX, DESTDIR, WEB_BUILD, PORT"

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

# The desktop benchmarks (the rendered ones in a real window: under Xvfb when there is no display),
# then (with a web build) the web figures in headless chromium.
bench: build
	@if [ -n "$$DISPLAY" ]; then x=; else x="xvfb-run -a -s '-screen 0 1280x1024x24'"; fi; \
		eval $$x ./$(BUILD)/bench/twisty_bench --benchmark_out=$(BUILD)/bench.json --benchmark_out_format=json
	@if [ -f $(WEB_BUILD)/site/twisty.wasm ]; then \
		[ -d tests/web/node_modules/puppeteer-core ] || (cd tests/web && npm ci --no-audit --no-fund --silent); \
		node bench/web_bench.js $(WEB_BUILD)/site $(BUILD)/bench_web.json; \
	else echo "bench: no web build (make web) - web figures skipped"; fi

screenshots: build
	@scripts/screenshots $(BUILD)

# Makes the screenshots again into a temporary folder and names each one that differs from
# docs/screenshots, pixel for pixel.
compare-screenshots: build
	@scripts/compare_screenshots $(BUILD)

# Installs the game (PREFIX, default /usr/local; DESTDIR for a staging folder), stripped. It builds
# what is missing but never installs packages (that is `make deps`, as root).
PREFIX ?= /usr/local
install:
	@[ -f $(BUILD)/build.ninja ] || cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)
	@cmake --install $(BUILD) --prefix $(PREFIX) --strip

# A Debian package of the game in $(BUILD)/.
deb: build
	@cd $(BUILD) && cpack -G DEB

# The web build: static files in $(WEB_BUILD)/site (the generated art comes from the desktop build).
web: configure
	@cmake --build $(BUILD) -j $(JOBS) --target twisty_resources
	@NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B $(WEB_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release \
		-DTWISTY_HOST_RESOURCES=$(abspath $(BUILD))/resources >/dev/null
	@NODE_PATH=/usr/share/nodejs cmake --build $(WEB_BUILD) -j $(JOBS)

# Serves the web build on this machine only, for a try in a browser.
serve: web
	@echo "Twisty on http://127.0.0.1:$(PORT)/"
	@python3 -m http.server $(PORT) --bind 127.0.0.1 --directory $(WEB_BUILD)/site

# clang-tidy with the checks in .clang-tidy over the game's sources (the build's compile commands).
lint: configure
	@run-clang-tidy -quiet -j $(JOBS) -p $(BUILD) '$(abspath src)/.*\.cpp$$' >$(BUILD)/lint.log 2>&1 \
		|| { grep -E 'warning:|error:' $(BUILD)/lint.log | sort -u; echo "make lint: see $(BUILD)/lint.log"; exit 1; }
	@echo "make lint: clean"

format:
	@git ls-files -- src tests tools bench fuzz | grep -E '\.(cpp|h|hpp|cc)$$' | xargs clang-format -i

check-format:
	@scripts/check_format

clean:
	rm -rf build build-asan build-fuzz build-web
