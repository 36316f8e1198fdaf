# The two everyday commands: `make play` builds and starts the game, `make test` builds and runs
# every test under the release and the sanitizer builds. Both install missing packages first.
JOBS ?= $(shell nproc)
# Seconds each fuzz target runs under `make fuzz`; `make test` gives each a short run.
FUZZ_SECONDS ?= 300

.PHONY: play test bench fuzz deps release asan debug clean format format-check

deps:
	@scripts/install-deps

release: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

asan: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)

debug: deps
	@cmake --preset debug >/dev/null
	@cmake --build --preset debug -j $(JOBS)

play: release
	build/release/spudrun $(ARGS)

test: format-check release asan
	ctest --preset release -j $(JOBS)
	ctest --preset asan -j $(JOBS)
	@JOBS=$(JOBS) scripts/fuzz 20

fuzz: deps
	@JOBS=$(JOBS) scripts/fuzz $(FUZZ_SECONDS)

bench: release
	@cmake --build --preset release --target benches -j $(JOBS)
	@scripts/run-bench

SOURCES = find src tests bench \( -name '*.h' -o -name '*.cpp' \) -print0

format:
	@$(SOURCES) | xargs -0 clang-format -i

# Fails on any file that differs from .clang-format, naming the file and the line.
format-check: deps
	@$(SOURCES) | xargs -0 clang-format --dry-run --Werror

clean:
	rm -rf build
