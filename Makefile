# The two commands a developer needs: `make play` and `make test`. Both install what they need first.
PRESET ?= debug
JOBS ?= $(shell nproc)
BUILD_DIR := build/$(PRESET)

.PHONY: deps configure build test play bench format clean install

deps:
	@./scripts/install-deps

configure: deps
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build --preset $(PRESET) -j $(JOBS)

test: build
	@ctest --preset $(PRESET) -j $(JOBS)

play: build
	@./scripts/play $(BUILD_DIR)/goldenhour $(if $(PROMO),--promo-folder $(abspath $(PROMO)))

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
