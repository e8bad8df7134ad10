# The two everyday commands: `make demo` and `make test`.
BUILD ?= build
ASAN_BUILD ?= build-asan
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=

.PHONY: all build demo test sanitize bench fuzz clean

all: build

build:
	@cmake -S . -B $(BUILD) -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

# Runs the program on the bundled sample catalogue, in a fresh demo/ folder.
demo: build
	@rm -rf demo && mkdir -p demo && cp sample/qx2.cfg sample/murelok.dat sample/murelok.key demo/
	@cd demo && ../$(BUILD)/reel-archivist /Vantel

# Builds everything and runs every test: unit, screen and end-to-end.
test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The unit and screen tests again under AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize:
	@cmake -S . -B $(ASAN_BUILD) -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Debug -DRA_SANITIZE=ON -DRA_BENCH=OFF >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	@cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS) -L unit

bench: build
	@$(BUILD)/ra_bench

# The libFuzzer targets (clang), each run for FUZZ_RUNS inputs from a fixed seed on
# a scratch copy of its corpus; FUZZ_RUNS=-1 with FUZZ_SECONDS=N fuzzes each for N
# seconds. A target stops at its first finding, left as build-fuzz/TARGET-crash-*.
FUZZ_TARGETS = input_decoder field_reader config key_index view_writer view_display batch_writer program
FUZZ_RUNS ?= 10000
FUZZ_SECONDS ?= 0
fuzz:
	@cmake -S . -B build-fuzz -G "Unix Makefiles" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DRA_FUZZ=ON -DRA_BENCH=OFF >/dev/null
	@cmake --build build-fuzz -j $(JOBS) --target $(FUZZ_TARGETS:%=%_fuzz)
	@for f in $(FUZZ_TARGETS); do \
		rm -rf build-fuzz/corpus-$$f && cp -r fuzz/corpus/$$f build-fuzz/corpus-$$f && \
		dict= && if [ -f fuzz/$$f.dict ]; then dict=-dict=fuzz/$$f.dict; fi && \
		if build-fuzz/$${f}_fuzz -seed=1 -runs=$(FUZZ_RUNS) -max_total_time=$(FUZZ_SECONDS) -timeout=20 \
			-artifact_prefix=build-fuzz/$$f- $$dict build-fuzz/corpus-$$f > build-fuzz/$$f.log 2>&1; \
		then echo "$$f: $$(grep '^Done' build-fuzz/$$f.log)"; \
		else tail -n 40 build-fuzz/$$f.log; exit 1; fi; \
	done

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) build-fuzz demo
