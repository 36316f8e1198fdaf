# The two everyday commands: `make play` builds and starts the game, `make test` builds and runs
# every test under the release and the sanitizer builds. Both install missing packages first.
JOBS ?= $(shell nproc)
# Seconds each fuzz target runs under `make fuzz`; `make test` gives each a short run.
FUZZ_SECONDS ?= 300

.PHONY: play test bench fuzz deps release asan debug clean format format-check web serve-web \
  test-web npm-deps serve

deps:
	@scripts/install-deps

# Race links in shares open the web game here: `make serve-web`'s address by default.
WEB_GAME_URL ?= http://$(WEB_HOST):$(WEB_PORT)/
CONFIGURE_SETS = -DSPUDRUN_WEB_GAME_URL=$(WEB_GAME_URL)

release: deps
	@cmake --preset release $(CONFIGURE_SETS) >/dev/null
	@cmake --build --preset release -j $(JOBS)

asan: deps
	@cmake --preset asan $(CONFIGURE_SETS) >/dev/null
	@cmake --build --preset asan -j $(JOBS)

debug: deps
	@cmake --preset debug $(CONFIGURE_SETS) >/dev/null
	@cmake --build --preset debug -j $(JOBS)

play: release
	build/release/spudrun $(ARGS)

test: format-check release asan web
	ctest --preset release -j $(JOBS)
	ctest --preset asan -j $(JOBS)
	@JOBS=$(JOBS) scripts/fuzz 20
	$(WEB_TESTS)

fuzz: deps
	@JOBS=$(JOBS) scripts/fuzz $(FUZZ_SECONDS)

bench: release
	@cmake --build --preset release --target benches -j $(JOBS)
	@scripts/run-bench

# The games service on SQLite at 127.0.0.1:8090 (SERVE_HOST, SERVE_PORT, SERVE_DB to change);
# REDIS=redis://HOST:PORT keeps the board in that Redis instead. It answers the browser build
# that make serve-web serves; SERVE_ARGS passes more (such as --no-rate-limits).
SERVE_HOST ?= 127.0.0.1
SERVE_PORT ?= 8090
SERVE_DB ?= build/spudrun-server.sqlite3
SERVE_STORE = $(if $(REDIS),--redis $(REDIS),--db $(SERVE_DB))
serve: release
	build/release/spudrun-server --host $(SERVE_HOST) --port $(SERVE_PORT) $(SERVE_STORE) \
	  --origin http://$(WEB_HOST):$(WEB_PORT) $(SERVE_ARGS)

SOURCES = find src tests bench \( -name '*.h' -o -name '*.cpp' \) -print0

format:
	@$(SOURCES) | xargs -0 clang-format -i

# Fails on any file that differs from .clang-format, naming the file and the line.
format-check: deps
	@$(SOURCES) | xargs -0 clang-format --dry-run --Werror

clean:
	rm -rf build

# --- The browser build: build/web/ holds the page, spudrun.js and spudrun.wasm.
# Debian's emcc needs Node's modules from Debian's folder; the font is baked by the host's tool.
EMSDK_ENV = NODE_PATH=/usr/share/nodejs
WEB_PORT ?= 8080
WEB_HOST ?= 127.0.0.1

npm-deps:
	@[ node_modules/.package-lock.json -nt package-lock.json ] || npm ci --no-audit --no-fund

web: release npm-deps
	@cmake --build --preset release --target spudrun-font-bake spudrun-icon-bake -j $(JOBS)
	@$(EMSDK_ENV) cmake --preset wasm $(CONFIGURE_SETS) -DSPUDRUN_FONT_BAKE=$(CURDIR)/build/release/spudrun-font-bake \
	  -DSPUDRUN_ICON_BAKE=$(CURDIR)/build/release/spudrun-icon-bake >/dev/null
	@$(EMSDK_ENV) cmake --build --preset wasm -j $(JOBS)
	@node src/platform/web/page/stamp-site.js build/web
	@scripts/web-size build/web

# Serves build/web on this machine only; a phone on the same network needs a forwarded port.
serve-web: web
	node scripts/serve-web.js build/web $(WEB_HOST) $(WEB_PORT)

# The browser tests alone (make test runs them too): Debian's chromium, driven by
# playwright-core, in phone emulation.
WEB_TESTS = node --test --test-concurrency=1 tests/web/
test-web: web
	$(WEB_TESTS)
