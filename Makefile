# Twisty: `make run` builds and starts the game; `make test` builds and runs every test.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

WEB_BUILD ?= build-web
PORT ?= 8765
.PHONY: deps configure build run test bench screenshots compare-screenshots asan clean web serve install deb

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

# Installs the game (PREFIX, default /usr/local; DESTDIR for a staging folder).
PREFIX ?= /usr/local
install: build
	@cmake --install $(BUILD) --prefix $(PREFIX)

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

clean:
	rm -rf build build-asan build-fuzz build-web
