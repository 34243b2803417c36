# The two commands a developer needs: `make play` and `make test`. Both install what they need first.
PRESET ?= debug
JOBS ?= $(shell nproc)
BUILD_DIR := build/$(PRESET)

FUZZ_SECONDS ?= 600

.PHONY: deps configure build test test-native test-web web play-web fuzz play bench format clean install

deps:
	@./scripts/install-deps

configure: deps
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build --preset $(PRESET) -j $(JOBS)

# Every test. The debug build compiles each fuzz target too and replays what it has found (fuzz/
# corpus); `make fuzz` runs the fuzzers themselves. Then the browser build's tests (`make test-web`).
test: test-native test-web

# The native game's tests alone.
test-native: build
	@ctest --preset $(PRESET) -j $(JOBS)

# The long runs: each fuzz target for FUZZ_SECONDS (ten minutes), then 1,000 rounds of the kill loop.
fuzz:
	@$(MAKE) --no-print-directory build PRESET=fuzz
	@./scripts/fuzz all build/fuzz $(FUZZ_SECONDS) $(JOBS)
	@./scripts/prefs-stress 1000

# The browser version in build/web/: the page, its code and its data, for any static web host.
web:
	@./scripts/install-deps --web
	@JOBS=$(JOBS) ./scripts/web-build

play-web: web
	@node tests/web/serve.mjs build/web $(PORT)

# The browser build played in headless Chromium (tests/web/).
test-web: web
	@cd tests/web && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error
	@node tests/web/run.mjs build/web

# The game alone, optimised: no test, benchmark or fuzz target is built first.
play:
	@$(MAKE) --no-print-directory configure PRESET=release
	@cmake --build --preset release -j $(JOBS) --target goldenhour
	@./scripts/play build/release/goldenhour $(if $(PROMO),--promo-folder $(abspath $(PROMO)))

# make install [PREFIX=/usr/local] [DESTDIR=...]: the release build, installed like a desktop game.
PREFIX ?= /usr/local
install:
	@$(MAKE) --no-print-directory configure PRESET=release
	@cmake --build --preset release -j $(JOBS) --target goldenhour
	@cmake --install build/release --prefix $(PREFIX)

bench:
	@$(MAKE) --no-print-directory build PRESET=release
	@./scripts/run-benchmarks build/release

format:
	@clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	@rm -rf build
